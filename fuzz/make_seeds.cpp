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

  // A listing of each archiver zub runs, after the byte that picks it.
  const std::vector<std::string> listings = {
      std::string(1, '\0') +
          "{\"lsarFormatVersion\": 2, \"lsarContents\": [{\"XADFileName\": \"DOCS/FILE_ID.DIZ\", "
          "\"XADIndex\": 0, \"XADFileSize\": 1551, \"ARJCRC32\": -1632152871, \"XADIsEncrypted\": 0}, "
          "{\"XADFileName\": \"DOCS\", \"XADIndex\": 1, \"XADIsDirectory\": 1, \"XADPrefixDictionary\": "
          "{\"a\": [1, 2.5, null, true]}}], \"lsarFormatName\": \"ARJ\"}",
      "\1Path = SUB/file_id.diz\nFolder = -\nSize = 6\nCRC = 7E07ECE0\nEncrypted = -\n\n"
      "Path = SUB\nFolder = +\n\n",
      "\2Path = FILE_ID.DIZ\nSize = 1551\nCRC = 00006A91\n\n",
      "\3Processing archive: UP.ARJ\n------------ ---------- ---------- -----\n001) SUB/file_id.diz\n"
      " 11 UNIX              6          6 1.000 26-12-20 16:40:53 -rw-r--r-- ---  +0  \n"
      "002) FILE_ID.DIZ\n 11 MS-DOS         1551        141 0.091 26-12-20 16:43:06 A---W ---   0  \n",
      "\4FILE_ID.DIZ  \t8 (Crunched)\t      423      1551  2026-12-20 16:43  6A91\n",
      "\5Name          Length    Stowage    SF   Size now  Date       Time    CRC\n"
      "============  ========  ========  ====  ========  =========  ======  ====\n"
      "FILE_ID.DIZ       1551  Crunched   73%       423  20 Dec 26   4:43p  6a91\n"
      "        ====  ========            ====  ========\n",
  };
  for (size_t i = 0; i < listings.size(); ++i)
    Put(root / "tool_listing", "listing" + std::to_string(i), listings[i]);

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

  // The first byte picks where the bytes are cut in two.
  Put(root / "list_append", "crlf", "\x05TOOL.ZIP      A tool\r\nREADME.TXT    Read me\r\n");
  Put(root / "list_append", "cr-tail", "\x15TOOL.ZIP      A tool\rOPEN.ZIP      open\x1a old tail\r\n");
  Put(root / "list_append", "lf-open", "\x16TOOL.ZIP      A tool\nOPEN.ZIP      open");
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
  Put(root / "zub_conf", "zub.conf", "# the board's settings\r\nlong-names = yes\n\n  ignore = *.tmp # x\n");
  Put(root / "long_name_line", "quoted",
      "\"Name With Spaces.zip\"  Spaced\nmy-long-release-name-v2.1.tar.gz");
  Put(root / "long_name_line", "long",
      std::string(90, 'n') +
          "  far out\r\n\xC3\x9c"
          "berblick.zip");
  Put(root / "zub_conf", "bad.conf", "long-names = maybe\nlong-names\n");

  Put(root / "checksum_cache", "zub.sum",
      "zub checksums 1\n"
      "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824\t5\t1700000000123456789\t2049\t"
      "131\tC:\\FILES\\UTIL\\HELLO.TXT\n"
      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\t0\t-1\t1\t2\tC:\\E\\E.TXT\n"
      "bad line\n");
  return 0;
}
