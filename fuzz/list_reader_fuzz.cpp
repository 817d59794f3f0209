// Loading an area whose FILES.BBS holds any bytes, merged with a directory of
// a few files. A line loaded and left alone is written back as it was read,
// and reads as its entry; an edited file line reads back as the same file.
#include <string>

#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "fuzz/fuzz_tree.h"
#include "platform/dos/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    StartFuzzMachine();
    for (const char* name : {"TOOL.ZIP", "README.TXT", "PIC.GIF"}) PutFuzzFile(name, nullptr, 0);
    return true;
  }();
  (void)ready;
  PutFuzzFile("FILES.BBS", data, size);
  AreaList area;
  area.FileDir = FuzzDir();
  area.ListDir = FuzzDir();
  dos::File list;
  if (dos::TextOpenRead(list, FuzzDir() + "FILES.BBS") != dos::kOk) __builtin_trap();
  bool loaded = false;
  UntilProgramEnd([&] {
    loaded = LoadList(area, list, DateTime{2024, 3, 7, 9, 5, 0}) == LoadStatus::Loaded;
  });
  dos::Abandon(list);
  for (int32_t i = 1; loaded && i <= area.Count(); ++i) {
    const FileEntry& e = area.At(i);
    // A loaded entry is unchanged, and written as its line was.
    if (e.FromLine) Require(EntryUnchanged(e) && EntryLine(e) == e.Line);
    // The same told from the line itself, as for an entry given its own
    // texts again (what the load marked as read is what the line says).
    if (e.FromLine) {
      FileEntry again = e;
      again.Name = std::string(e.Name.View());
      again.Description = std::string(e.Description.View());
      Require(!again.Name.AsRead() && EntryUnchanged(again));
    }
    // An edited file line reads back as its file, whatever its layout, and
    // with its new text when nothing stands past it; so does a renamed one.
    if (e.FromLine && !e.Line.empty() && e.Line[0] != ' ' && e.Line[0] != '\t' && !IsCommentLine(e)) {
      FileEntry edited = e;
      edited.Description = "edited";
      const ListLineFields back = ReadListLine(EntryLine(edited));
      Require(back.Name == e.Name);
      if (e.Line.size() <= size_t{e.Line.layout.descriptionStart} + 47)
        Require(WithoutTrailingBlanks(back.Description.View()) == "edited");
      FileEntry renamed = e;
      renamed.Name = "RENAMED.ZIP";
      Require(ReadListLine(EntryLine(renamed)).Name == renamed.Name);
    }
  }
  return 0;
}
