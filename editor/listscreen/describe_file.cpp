// Ctrl-G on the screen: reading the file's own description with a progress line and Esc to stop,
// and the line saying why no description came.
#include "editor/listscreen/describe_file.h"

#include <chrono>
#include <string>

#include "common/file_utils.h"
#include "console/beep.h"
#include "console/colours.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "editor/filelist/archive_description.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/own_description.h"
#include "editor/listscreen/alert_line.h"
#include "platform/pc/pc.h"

namespace {

using std::chrono::milliseconds;

// A read done within this time shows nothing of its progress.
constexpr milliseconds kMoment{300};
constexpr milliseconds kShowEvery{100};

// "   Reading TOOL.ZIP: 12 MB unpacked, 3400 files passed   Esc stops"
Text<80> ProgressText(std::string_view name, const archives::ArchiveProgress& p) {
  std::string text = "   Reading " + std::string(name);
  if (*p.tool != '\0') text += std::string(" with ") + p.tool;
  text += ": ";
  const int64_t kb = p.decoded / 1024;
  text += kb >= 10240 ? std::to_string(kb / 1024) + " MB" : std::to_string(kb) + " KB";
  text += ", " + std::to_string(p.members) + " files passed   Esc stops";
  text.resize(80, ' ');
  return Text<80>(text);
}

// Takes every key typed during the read: true at an Esc, which stops it,
// wherever it stands among them; the others are dropped, with a beep.
bool EscTyped() {
  bool dropped = false, esc = false;
  while (!esc && pc::KeyPressed()) {
    const uint8_t b = pc::ReadKey();
    esc = b == key::kEsc.code;
    // An extended key is a 0 and its scan code.
    if (b == 0 && pc::KeyPressed()) pc::ReadKey();
    dropped = dropped || !esc;
  }
  if (dropped) Beep();
  return esc;
}

// The read's progress on line 2 once a moment has passed; false, to stop
// the read, when Esc was typed.
class ReadProgress {
 public:
  ReadProgress(const Console& console, std::string_view name) : console_(console), name_(name) {}
  bool Goes(const archives::ArchiveProgress& p) {
    if (EscTyped()) return false;
    if (p.elapsed < kMoment || (shown_ && p.elapsed - lastShown_ < kShowEvery)) return true;
    PutText(console_, 1, 2, colour::kLightMagenta, colour::kBlue, ProgressText(name_, p));
    ShowScreenNow();
    shown_ = true;
    lastShown_ = p.elapsed;
    return true;
  }

 private:
  const Console& console_;
  std::string_view name_;
  bool shown_ = false;
  milliseconds lastShown_{0};
};

}  // namespace

Text<80> NoDescriptionText(std::string_view name, const archives::ArchiveRead& read) {
  using R = archives::ArchiveReason;
  const std::string n(name);
  switch (read.reason) {
    case R::kFound:
      return {};
    case R::kNoMember:
      return SpacedAlertText("NO FILE_ID.DIZ IN " + n);
    case R::kNotArchive:
      return SpacedAlertText(n + (HasGifExtension(name) ? " IS NO GIF PICTURE" : " IS NO ARCHIVE"));
    case R::kEncrypted:
      return SpacedAlertText(n + " IS ENCRYPTED");
    case R::kUnknownMethod:
      return SpacedAlertText(n + " USES A METHOD NO READER HAS");
    case R::kDamaged:
      return SpacedAlertText(n + " IS DAMAGED");
    case R::kNeedsTool:
      return SpacedAlertText("INSTALL " + Capitals(read.package) + " TO READ " + Capitals(read.kind));
    case R::kNoTool:
      return SpacedAlertText("NO ARCHIVER READS " + Capitals(read.kind));
    case R::kToolFailed:
      return SpacedAlertText(Capitals(read.tool) + " FAILED ON " + n);
    case R::kTooMuch:
      return SpacedAlertText(n + " IS TOO BIG TO READ");
    case R::kStopped:
      return SpacedAlertText("READING STOPPED");
    case R::kTimedOut:
      return SpacedAlertText(n + " TOOK TOO LONG TO READ");
    case R::kFileError:
      return SpacedAlertText(n + " CANNOT BE READ");
    case R::kTooManyMembers:
      return SpacedAlertText(n + " HAS TOO MANY FILES TO LIST");
    case R::kSingleFile:
      return SpacedAlertText(n + " IS ONE PACKED FILE, NO DIZ");
    case R::kSplitPart:
      return SpacedAlertText(n + " IS A LATER PART OF A SET");
    case R::kTooLong:
      return SpacedAlertText("FILE_ID.DIZ OVER " + std::to_string(kMaxDescriptionBytes / 1024) + " KB IN " +
                             n);
    case R::kEmptyMember:
      return SpacedAlertText("FILE_ID.DIZ IN " + n + " IS EMPTY");
  }
  return {};
}

void DescribeFromFile(ListScreen& s, int32_t at) {
  const std::string name(OnDiskName(s.list.At(FileOfEntry(s.list, at))));
  ReadProgress progress(s.console, name);
  archives::ArchiveReadOptions options;
  options.progress = [&progress](const archives::ArchiveProgress& p) { return progress.Goes(p); };
  const OwnDescriptionResult r = OwnDescription(s.list, at, s.board.StartStamp, options);
  // Esc stops the read without a beep.
  if (!r.Described && r.Read.reason != archives::ArchiveReason::kStopped) Beep();
  if (r.File <= s.TopIndex) {
    s.TopIndex = r.File - 1;
    s.CursorRow = 1;
  } else {
    s.CursorRow = r.File - s.TopIndex;
  }
  DrawListScreen(s);
  if (!r.Described) PutAlertLine(s.console, NoDescriptionText(name, r.Read));
  // A description someone wrote is not replaced without a word.
  if (r.Described && r.Replaced > 0)
    PutAlertLine(s.console, SpacedAlertText("REPLACED " + std::to_string(r.Replaced) +
                                            (r.Replaced == 1 ? " LINE" : " LINES") + " - CTRL-Z RESTORES"));
}
