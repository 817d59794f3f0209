// The text of zub --list: each area's header, its files' lines with date
// and size, and their continuation lines.
#include "editor/batch/board_list.h"

#include <string_view>

#include "common/text.h"
#include "editor/batch/batch_area.h"
#include "editor/batch/batch_text.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "platform/dos/directory_index.h"

namespace {

// Name (12), a blank, size (10), two blanks, date (8), two blanks.
constexpr size_t kDescriptionColumn = 12 + 1 + 10 + 2 + 8 + 2;
constexpr size_t kRuleWidth = 78;

// "1,234,567"
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string Padded(std::string s, size_t width, bool right) {
  if (s.size() >= width) return s;
  const std::string blanks(width - s.size(), ' ');
  return right ? blanks + s : s + blanks;
}

std::string Two(int v) {
  return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
}

// MM-DD-YY, as the lists of the BBS packages show it.
std::string ShownDate(const DateTime& d) { return Two(d.Month) + "-" + Two(d.Day) + "-" + Two(d.Year % 100); }

std::string IsoDate(const DateTime& d) {
  return std::to_string(d.Year) + "-" + Two(d.Month) + "-" + Two(d.Day);
}

struct Shown {
  int files = 0;
  int64_t bytes = 0;
  std::string lines;
};

// The lines of one area's files that are on disk and dated on or after
// `since` (empty: all), each with its continuation lines; `sizes` by entry
// number, as the load took them.
Shown AreaLines(const AreaList& list, const std::string& since, const std::vector<int32_t>& sizes) {
  Shown shown;
  for (int32_t i = 1; i <= list.Count(); ++i) {
    const FileEntry& e = list.At(i);
    if (!e.FromLine || IsCommentLine(e) || IsContinuationLine(list, i) || e.Missing) continue;
    if (!IsFileLine(e)) continue;
    if (!since.empty() && IsoDate(e.Date) < since) continue;
    const int64_t bytes = sizes[static_cast<size_t>(i)];
    ++shown.files;
    shown.bytes += bytes;
    const std::string_view line = e.Line.View();
    const std::string description(Trimmed(
        line.size() > e.Line.layout.descriptionStart ? line.substr(e.Line.layout.descriptionStart) : ""));
    shown.lines += Padded(std::string(e.Name.View()), 12, false) + " " +
                   Padded(std::to_string(bytes), 10, true) + "  " + ShownDate(e.Date) + "  " + description +
                   "\n";
    const EntryRange more = ContinuationLines(list, i);
    for (int32_t k = more.First; k <= more.Last; ++k)
      shown.lines +=
          std::string(kDescriptionColumn, ' ') + std::string(Trimmed(list.At(k).Line.View())) + "\n";
  }
  return shown;
}

}  // namespace

int PrintBoardList(const Board& board, const std::vector<int>& slots, const BoardListRequest& request,
                   std::FILE* out, std::FILE* err) {
  int code = 0;
  for (const int s : slots) {
    const AreaSlot& area = board.AreaTable.Slot[s];
    const dos::DirectoryIndex index;
    AreaList list;
    std::string problem;
    // The sizes come from the load's own stats of the directory.
    std::vector<int32_t> sizes;
    LoadTakes takes;
    takes.Sizes = &sizes;
    if (!LoadAreaList(board, s, list, problem, takes)) {
      SayAboutArea(err, board, area, problem);
      code = 2;
      continue;
    }
    const Shown shown = AreaLines(list, request.Since, sizes);
    // Under --since an area without new files is left out.
    if (!request.Since.empty() && shown.files == 0) continue;
    const std::string counts =
        Grouped(shown.files) + (shown.files == 1 ? " file, " : " files, ") + Grouped(shown.bytes) + " bytes";
    const std::string name(area.Name.View());
    const std::string rule(kRuleWidth, '=');
    std::string text = rule + "\n " + name;
    text += std::string(
        name.size() + 1 + counts.size() < kRuleWidth ? kRuleWidth - name.size() - 1 - counts.size() : 2, ' ');
    text += counts + "\n" + rule + "\n" + shown.lines + "\n";
    // Utf8OfBoardText shows a line end as the PC's glyph: the text is made
    // of lines that hold none, so the ends are put back.
    std::string written;
    if (request.Utf8) {
      written.reserve(text.size());
      size_t start = 0;
      for (size_t k = 0; k < text.size(); ++k)
        if (text[k] == '\n') {
          written += Utf8OfBoardText(std::string_view(text).substr(start, k - start), board.TextPage) + "\n";
          start = k + 1;
        }
    } else {
      written = text;
    }
    if (std::fwrite(written.data(), 1, written.size(), out) != written.size() || std::fflush(out) != 0) {
      std::fputs("zub: cannot write to standard output\n", err);
      return 2;
    }
  }
  return code;
}
