// The settings record and its file "zub.key".
#include "common/settings.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr uint16_t kRecordSize = sizeof(Settings);

// A failed step of writing ends the program with the new file discarded.
void CheckWrite(dos::File& f, uint16_t status, CallSite where = CallSite::current()) {
  if (status == dos::kOk) return;
  dos::Abandon(f);
  RuntimeIoError(status, where);
}

}  // namespace

void SetBuiltInSettings(Settings& s) {
  std::memset(&s, 0, sizeof s);
  s.BigScreenAllowed = 1;
  s.TopLineFg = 15;
  s.TopLineBg = 4;
  s.SecondLineFg = 14;
  s.SecondLineBg = 4;
  s.BorderFg = 14;
  s.BorderBg = 1;
  s.WindowFg = 15;
  s.WindowBg = 1;
  s.HighlightFg = 14;
  s.HighlightBg = 4;
}

bool ReadSettingsFile(std::string_view path, Settings& s) {
  dos::File f;
  if (dos::RecordOpen(f, path, kRecordSize, dos::OpenMode::Read) != dos::kOk) return false;
  Settings read;
  const uint16_t status = dos::RecordRead(f, &read);
  if (status != dos::kOk) {
    dos::Abandon(f);
    CheckIo(status);
  }
  std::memcpy(&s, &read, sizeof s);
  CheckIo(dos::Close(f));
  return true;
}

void WriteSettingsFile(std::string_view path, const Settings& s) {
  dos::File f;
  CheckIo(dos::RecordCreate(f, path, kRecordSize));
  CheckWrite(f, dos::RecordWrite(f, &s));
  CheckIo(dos::Close(f));
}
