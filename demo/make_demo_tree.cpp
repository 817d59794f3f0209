// Writes the demo BBS into a scratch folder: a FILES.RA of 200 records, an
// FLSEARCH.CTL for a second run without FILES.RA, area directories whose
// FILES.BBS lists have listed, missing and unlisted files, comment and
// continuation lines, disk numbers, two small GIF pictures and an upload
// whose ZIP carries its own FILE_ID.DIZ.
//
//   make_demo_tree DIR     (DIR/c is meant as drive C:, DIR the current directory)

#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/archive_maker.h"

namespace {

namespace fs = std::filesystem;

struct Area {
  const char* name;     // shown in the chooser
  const char* fileDir;  // DOS path as FILES.RA holds it
  const char* listDir;  // empty: the list lies with the files
};

// The source table of the demo's areas.
const Area kAreas[] = {
    {"Utilities for DOS", "C:\\FILES\\UTIL", ""},
    {"Games and Puzzles", "C:\\FILES\\GAMES\\", ""},
    {"Pictures", "C:\\FILES\\GIFS\\", ""},
    {"Documents (list kept apart)", "areas/docs/", "areas/lists/docs/"},
    {"New Uploads", "C:\\FILES\\NEW\\", ""},
};

struct DemoFile {
  const char* dir;  // below the demo root
  const char* name;
  int year, month, day;
  std::string bytes;
};

void Fail(const std::string& what) {
  std::fprintf(stderr, "make_demo_tree: %s\n", what.c_str());
  std::exit(1);
}

void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) Fail("cannot write " + p.string());
}

void SetDate(const fs::path& p, int y, int m, int d) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  utimbuf times{};
  times.actime = times.modtime = std::mktime(&t);
  if (utime(p.c_str(), &times) != 0) Fail("cannot date " + p.string());
}

// A text field of FILES.RA: a length byte and up to `max` characters.
void PutField(std::string& rec, size_t at, size_t max, const std::string& s) {
  const size_t n = s.size() < max ? s.size() : max;
  rec[at] = static_cast<char>(n);
  std::memcpy(&rec[at + 1], s.data(), n);
}

std::string FilesRa() {
  std::string all;
  for (int i = 0; i < 200; ++i) {
    std::string rec(126, '\0');
    if (i < static_cast<int>(sizeof kAreas / sizeof kAreas[0])) {
      PutField(rec, 0, 31, kAreas[i].name);
      PutField(rec, 32, 40, kAreas[i].fileDir);
      PutField(rec, 73, 40, kAreas[i].listDir);
    }
    all += rec;
  }
  return all;
}

std::string FlsearchCtl() {
  std::string s;
  for (const Area& a : kAreas) {
    if (a.listDir[0] != '\0') continue;  // one directory per line only
    std::string name = a.name;
    for (char& c : name)
      if (c == ' ') c = '_';
    s += std::string(a.fileDir) + " " + name + "\r\n";
  }
  return s;
}

std::string Gif(const char* version, int w, int h, int packed) {
  std::string g = version;
  g += static_cast<char>(w & 0xFF);
  g += static_cast<char>(w >> 8);
  g += static_cast<char>(h & 0xFF);
  g += static_cast<char>(h >> 8);
  g += static_cast<char>(packed);
  g += std::string("\0\0", 2);
  // A global colour table of two entries and an empty image, so the file is
  // a small but well-formed picture.
  const int entries = 2 << (packed & 7);
  for (int i = 0; i < entries; ++i) g += (i & 1) ? std::string("\xFF\xFF\xFF", 3) : std::string(3, '\0');
  g += std::string("\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3B", 16);
  return g;
}

std::string Payload(const std::string& what, int size) {
  std::string s;
  while (static_cast<int>(s.size()) < size) s += what + "\r\n";
  s.resize(static_cast<size_t>(size));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_tree DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root / "c" / "BBS");

  Write(root / "c/BBS/FILES.RA", FilesRa());
  // A second system directory with FLSEARCH.CTL only: RA=C:\CTLBBS.
  Write(root / "c/CTLBBS/FLSEARCH.CTL", FlsearchCtl());

  Write(root / "c/FILES/UTIL/FILES.BBS",
        "---------------------- Utilities for DOS ----------------------\r\n"
        "ARCHIVER.ZIP  Archiver with self-extracting archives [1/3]\r\n"
        "                              Works on every DOS from 3.3 on\r\n"
        "oldtool.zip   An old tool the sysop means to drop\r\n"
        "DISKCHK.ZIP   Disk checker and surface scanner [3/5]\r\n"
        "GONE.ZIP      Listed, but the file is no longer on disk\r\n"
        "- Editors ---------------------------------------------------\r\n"
        "TINYED.ZIP    A tiny full-screen text editor\r\n"
        "HEXED.ZIP     Hex editor with search and replace\r\n");
  Write(root / "c/FILES/GAMES/files.bbs",
        "CHESS.ZIP     Chess against the computer, five levels\r\n"
        "MAZE.ZIP      Maze generator and solver [1/2]\r\n"
        "ADVENT.ZIP    The text adventure, with the original cave\r\n"
        "\x1A");
  Write(root / "c/FILES/GIFS/FILES.BBS", "SUNSET.GIF    Sunset over the bay\r\n");
  Write(root / "areas/lists/docs/files.bbs",
        "MANUAL.TXT    The BBS sysop manual\r\n"
        "FAQ.TXT       Questions callers ask\r\n");
  // The New Uploads area has no list yet: zub creates an empty one.

  const std::vector<DemoFile> files = {
      {"c/FILES/UTIL", "ARCHIVER.ZIP", 1993, 3, 14, Payload("archiver", 5000)},
      {"c/FILES/UTIL", "OLDTOOL.ZIP", 1991, 7, 2, Payload("old tool", 1200)},
      {"c/FILES/UTIL", "DISKCHK.ZIP", 1994, 11, 30, Payload("disk check", 3000)},
      {"c/FILES/UTIL", "TINYED.ZIP", 1995, 1, 9, Payload("tiny editor", 2200)},
      {"c/FILES/UTIL", "HEXED.ZIP", 1996, 6, 21, Payload("hex editor", 2600)},
      {"c/FILES/UTIL", "NEWTOOL.ZIP", 1996, 12, 24, Payload("new tool", 1800)},
      {"c/FILES/GAMES", "CHESS.ZIP", 1992, 4, 1, Payload("chess", 4000)},
      {"c/FILES/GAMES", "MAZE.ZIP", 1993, 8, 8, Payload("maze", 1500)},
      {"c/FILES/GAMES", "ADVENT.ZIP", 1990, 2, 28, Payload("adventure", 3500)},
      {"c/FILES/GAMES", "TETRIX.ZIP", 1995, 5, 5, Payload("falling blocks", 2100)},
      {"c/FILES/GIFS", "SUNSET.GIF", 1994, 9, 1, Gif("GIF89a", 640, 480, 0xF7)},
      {"c/FILES/GIFS", "LOGO.GIF", 1995, 3, 3, Gif("GIF87a", 320, 200, 0x83)},
      {"areas/docs", "MANUAL.TXT", 1995, 10, 10, Payload("manual", 2000)},
      {"areas/docs", "FAQ.TXT", 1996, 2, 2, Payload("faq", 900)},
      {"areas/docs", "HISTORY.TXT", 1996, 4, 4, Payload("history", 700)},
      {"c/FILES/NEW", "UPLOAD1.ZIP", 1996, 12, 1,
       MakeArchive(ArchiveKind::Zip, {{"UPLOAD1.EXE", Payload("upload one", 1000)},
                                      {"FILE_ID.DIZ",
                                       "Upload One v1.0 - the demo's own upload\r\n"
                                       "Ctrl-G in zub reads this FILE_ID.DIZ:\r\n"
                                       "\xDA\xC4\xC4\xC4\xBF one line each, as written\r\n"}})},
      {"c/FILES/NEW", "UPLOAD2.ZIP", 1996, 12, 2, Payload("upload two", 1000)},
  };
  for (const DemoFile& f : files) {
    const fs::path p = root / f.dir / f.name;
    Write(p, f.bytes);
    SetDate(p, f.year, f.month, f.day);
  }
  std::printf("%s\n", root.c_str());
  return 0;
}
