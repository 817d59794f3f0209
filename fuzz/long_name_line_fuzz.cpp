// A FILES.BBS line of any bytes under the long-name rule: what it reads as
// is written back as a line that reads as the same name and description,
// and a name said to read back does so once written.
#include <string>
#include <string_view>

#include "editor/filelist/list_line.h"
#include "fuzz/fuzz_tree.h"
#include "platform/dos/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dos::SetNameRule(dos::NameRule::Long);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t end = bytes.find_first_of("\r\n\x1a");
  const std::string_view line = bytes.substr(0, end);
  AreaList list;
  FileEntry e = EntryOfLine(list, line, {});
  // Unchanged, the line stays byte for byte.
  Require(EntryLine(e) == line);
  // Given a new description, it reads back as the entry.
  e.Description = "edited";
  const ListLineFields back = ReadListLine(EntryLine(e));
  // (A name no line reads back as itself, such as a quote in the name
  // columns that closes before a blank, is another matter.)
  Require(back.Name == e.Name || e.Name.Empty() || !NameReadsBack(e.Name));
  // (Text past the description of a line whose description starts in
  // column 14 is another matter, left out here, as is a name no line reads
  // back as itself.)
  if (!IsCommentLine(e) && !e.Name.Empty() && NameReadsBack(e.Name) &&
      line.size() <= size_t{e.Line.layout.descriptionStart} + 47)
    Require(WithoutTrailingBlanks(back.Description.View()) == "edited");
  // The rest of the input as a name on disk.
  const std::string_view name = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  if (NameReadsBack(name)) {
    const FileEntry found = UnlistedFileEntry(name, {});
    Require(ReadListLine(EntryLine(found)).Name == name);
  }
  return 0;
}
