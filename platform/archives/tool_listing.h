#pragma once
// The members of an archive as an archiver lists them. The listings are the
// archivers' own text, but the names in them come from the archive: nothing
// in them is trusted beyond picking the member to extract.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace archives::internal {

struct ListedMember {
  std::string path;   // as the archiver names it, to extract it by
  std::string index;  // lsar's index of it
  int64_t size = -1;  // its length, -1 when not listed
  int64_t crc = -1;   // its CRC, -1 when not listed
  bool crc16 = false;
  bool file = true;  // a regular file (no folder or link)
  bool encrypted = false;
  // lsar names no method for it: one unar lacks.
  bool unnamedMethod = false;
};

// lsar -j: a JSON object whose "lsarContents" lists the members. The members
// read before any damage in the text are kept.
void ParseLsarListing(std::string_view json, std::vector<ListedMember>& members);
// 7z l -slt -ba: blocks of "Key = Value" lines. crc16: the kind's CRC is a
// CRC-16, which 7z shows in 8 digits.
void ParseSevenZipListing(std::string_view text, bool crc16, std::vector<ListedMember>& members);
// arj v: "001) path" lines, each followed by one with the lengths.
void ParseArjListing(std::string_view text, std::vector<ListedMember>& members);
// nomarch -lvU: the name, a tab, then method, lengths, date, time and CRC.
void ParseNomarchListing(std::string_view text, std::vector<ListedMember>& members);
// unzip -lv -qq: length, method, size, ratio, date, time and CRC-32, then
// the name after two blanks.
void ParseUnzipListing(std::string_view text, std::vector<ListedMember>& members);
// arc v: a table between a line of "=" and its closing "====" line.
void ParseArcListing(std::string_view text, std::vector<ListedMember>& members);

}  // namespace archives::internal
