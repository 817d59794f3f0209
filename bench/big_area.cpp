// Big areas for the benchmarks: lower-case files on disk and a FILES.BBS naming them in capitals.
#include "bench/big_area.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "bench/bench_tree.h"

namespace bench {

const char* const kFirstByDescription = "!First by description";

std::string ListedName(char letter, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%07d.ZIP", letter, n);
  return name;
}

std::string DiskName(char letter, int n) {
  std::string name = ListedName(letter, n);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

namespace {

void MakeEmptyFile(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  close(fd);
}

}  // namespace

void FillLowerCase(const std::string& dir, char letter, int count) {
  for (int n = 1; n <= count; ++n) MakeEmptyFile(dir + "/" + DiskName(letter, n));
}

std::string MixedDiskName(int n) {
  if (n % 2 != 0) return DiskName('F', n);
  static const char* const kParts[] = {"Archive", "utility", "for", "DOS", "game", "shareware",
                                       "update",  "viewer",  "GIF", "BBS", "door", "v2.1"};
  constexpr int kPartCount = sizeof kParts / sizeof kParts[0];
  const char blank = n % 3 == 0 ? ' ' : '_';
  const size_t length = 20 + static_cast<size_t>(n / 2 * 13 % 41);  // 20 to 60 bytes
  char number[16];
  std::snprintf(number, sizeof number, "%07d", n);
  std::string name = std::string("Upload") + blank + number;
  for (int k = 0; name.size() < length - 4; ++k) name += blank + std::string(kParts[(n + k) % kPartCount]);
  name.resize(length - 4);
  if (name.back() == ' ') name.back() = 'x';
  return name + ".zip";
}

std::string MixedListedName(int n) { return n % 2 != 0 ? ListedName('F', n) : MixedDiskName(n); }

void FillMixedNames(const std::string& dir, int count) {
  for (int n = 1; n <= count; ++n) MakeEmptyFile(dir + "/" + MixedDiskName(n));
}

const LowerArea& Lower() {
  static const LowerArea area = [] {
    static const char* const kWords[] = {"Archive", "utility", "for", "DOS", "game", "shareware", "update",
                                         "viewer",  "GIF",     "of",  "the", "BBS",  "door",      "v2.1"};
    LowerArea made{FreshDir("LOWER"), ""};
    FillLowerCase(made.dir, 'F', kLowerFiles);
    Lcg lcg{4242};
    for (int n = 1; n <= kLowerFiles; ++n) {
      std::string description;
      if (n == kFirstByDescriptionLine) {
        description = kFirstByDescription;
      } else {
        for (int w = 0, words = 3 + static_cast<int>(lcg.Below(5)); w < words; ++w)
          description += std::string(w ? " " : "") + kWords[lcg.Below(sizeof kWords / sizeof kWords[0])];
      }
      made.list += ListLine(ListedName('F', n), description) + "\r\n";
    }
    WriteBytes(made.dir + "/FILES.BBS", made.list);
    SyncAll();
    return made;
  }();
  return area;
}

const LowerArea& LongNamed() {
  static const LowerArea area = [] {
    LowerArea made{FreshDir("LONGNAME"), ""};
    FillMixedNames(made.dir, kLowerFiles);
    for (int n = 1; n <= kLowerFiles; ++n)
      made.list += ListLine(MixedListedName(n), "A file of the area, number " + std::to_string(n)) + "\r\n";
    WriteBytes(made.dir + "/FILES.BBS", made.list);
    SyncAll();
    return made;
  }();
  return area;
}

}  // namespace bench
