#pragma once
// What every benchmark stands on: a scratch directory outside the repo, files
// made with plain system calls, FILES.RA records, and the in-memory machine
// with the console toolkit and the editor's state as zub's start-up leaves
// them.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "editor/filelist/board.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "tests/support/files_ra.h"

namespace bench {

// The run's scratch directory: $ZUB_BENCH_SCRATCH when set, else a new one
// under /tmp; removed with everything in it when the program ends.
const std::string& ScratchRoot();
// A fresh, empty directory of that name under the scratch root.
std::string FreshDir(const std::string& name);

void MakeDirs(const std::string& path);
void RemoveTree(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Writes bytes beside path, fsyncs them and renames them over it: the least
// a durable replacement of a file does. False when it fell short.
bool ReplaceDurably(const std::string& path, const std::string& bytes);
// fsync of a file or a directory.
void SyncPath(const std::string& path);
void SetMtime(const std::string& path, std::time_t t);
bool Exists(const std::string& path);
// Regular files directly in dir.
int CountFiles(const std::string& dir);
// Writes dirty pages out, so one measurement does not pay for the last one's
// writes (or for the setup's).
void SyncAll();

// The seconds of CLOCK_MONOTONIC.
double Now();

// The zub program of the whole-process figures (--zub=PATH); empty: zub
// beside the directory of this program.
std::string& ZubProgram();

// Drive C: is the scratch root.
void MapDriveC();

// A FILES.RA record and a whole file of 200 records.
using ::AreaRecord;
using ::FilesRa;

// The in-memory PC with the console toolkit started in zub's order, the
// built-in settings, a pinned start stamp, and an empty list and area table.
void InMemoryMachine();
// The console, the board and the open area of the measurement in hand, as
// zub's start-up and the area chooser leave them.
Console& TheConsole();
Board& TheBoard();
AreaList& TheList();
// Appends an area to the board's area table.
void AddArea(const char* name, const char* fileDir, const char* listDir);
// Commits the open area through the screen, as F1 does.
CommitReport CommitOpenArea();
// Opens the area of dosDir (C:\\NAME\\, its files and list in one
// directory) as its visit does: the list loaded with the directory's files
// merged in, and noted as loaded. An error text when it does not load.
std::string OpenAreaAsVisited(const char* dosDir);

// A list line as zub writes it: the name (in double quotes when it holds a
// blank) filled to 14 columns, or two blanks after a longer one, then the
// description.
std::string ListLine(const std::string& name, const std::string& description);

// A text of ASCII and the Russian letters A to ya (U+0410-U+044F, in
// UTF-8) in the bytes of code page 866.
std::string Cp866(std::string_view utf8);

// The references' own reads. A directory read with readdir, each entry
// counted, after a stat by its whole path, an fstatat from the open
// directory, or none; -1 when it does not open.
enum class EntryStat { None, ByPath, FromDirectory };
int ReadDirectory(const std::string& dir, EntryStat stat);
// The bytes of a file read whole with read(2); -1 when it does not open.
int64_t ReadWhole(const std::string& path);

// A small deterministic generator, so every run measures the same data.
struct Lcg {
  uint32_t state;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  uint32_t Below(uint32_t n) { return (Next() >> 8) % n; }
};

}  // namespace bench
