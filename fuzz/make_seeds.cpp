// Writes the seed corpus of every fuzz target into the directory given, one
// folder per target named as the target without "fuzz_".
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/settings.h"
#include "tests/support/archive_maker.h"
#include "tests/support/files_ra.h"

namespace {

void Put(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path root = argv[1];

  for (const SeedArchive& a : SeedArchives()) Put(root / "archive_description", a.name, a.bytes);

  // The first byte picks the terminal family (0 xterm, 1 linux, 2 rxvt) and
  // the character set (4: UTF-8).
  const std::vector<std::string> keys = {
      "\x04"
      "abc\x1b[A\x1b[B\x1bOP\x1b[15~\r\x7f",
      "\x04\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<64;3;3M\xc3\xa9",
      "\x01\x1b[[A\x1b[1~\x1b[2~\x1b",
      "\x02\x1b[11~\x1bOa\x1b[7~\xe9",
  };
  for (size_t i = 0; i < keys.size(); ++i) Put(root / "key_decoder", "keys" + std::to_string(i), keys[i]);

  Put(root / "list_reader", "files.bbs",
      "TOOL.ZIP      A tool for sysops [1/2]\r\n"
      "              a continuation line\r\n"
      "-------------- Utilities --------------\r\n"
      "README.TXT    Read me first\n"
      "GONE.ZIP      Missing\x1a");

  // The text looked for, then the list.
  Put(root / "find_entry", "files.bbs",
      "m\x81ller\n"
      "TOOL.ZIP      A tool by M\x9aller [1/2]\r\n"
      "              a continuation line by m\x81ller, and more words past the description\r\n"
      "-------------- Utilities --------------\r\n"
      "\tafter a comment line\n"
      "README.TXT    Read me first, M\x9aLLER");

  Put(root / "files_ra", "files.ra",
      FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL"),
               AreaRecord("Games", "C:\\FILES\\GAMES", "C:\\LISTS")}));

  Put(root / "flsearch_ctl", "flsearch.ctl",
      "C:\\FILES\\UTIL Utilities_for_DOS\r\nC:\\FILES\\GAMES\\   Games\r\nnoblank\r\n\r\n");

  Settings s;
  SetBuiltInSettings(s);
  Put(root / "settings", "zub.key", std::string(reinterpret_cast<const char*>(&s), sizeof s));
  return 0;
}
