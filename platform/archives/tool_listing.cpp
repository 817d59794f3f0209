// Parsing the archivers' listings: lsar's JSON, 7-Zip, ARJ, nomarch, unzip and arc.
#include "platform/archives/tool_listing.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace archives::internal {

namespace {

// Takes the next line off text (without its "\n" or "\r\n").
std::string_view NextLine(std::string_view& text) {
  // With no line break left, end is npos: the whole rest becomes the line and text is emptied. A
  // call on text that isn't empty takes off at least one character, which is what ends the
  // parsers' loops.
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The words are views into line, not copies. ParseUnzipListing relies on this when it works out a
// word's column from its data pointer.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t at = 0;;) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return words;
    const size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end - at));
    if (end == std::string_view::npos) return words;
    at = end;
  }
}

// The whole of s must be one number that fits: an empty field, a stray character ("12%"), an
// overflow or a value below zero gives -1, the mark for unknown.
int64_t Number(std::string_view s, int base = 10) {
  int64_t v = -1;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return ec == std::errc() && end == s.data() + s.size() && v >= 0 ? v : -1;
}

// A CRC-16 in hexadecimal, or -1.
int64_t Crc16Field(std::string_view s) {
  const int64_t v = Number(s, 16);
  return v <= 0xFFFF ? v : -1;
}

// A string of nothing but blanks comes back empty.
std::string_view TrimRight(std::string_view s) {
  const size_t end = s.find_last_not_of(" \t");
  return s.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Keeps the fields of each object in lsarContents; anything deeper is passed.
class LsarReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit LsarReader(std::vector<ListedMember>& members) : members_(members) {}

  bool null() override { return true; }
  // Flags join the numbers in Value, so a flag is understood whether it is written as true or as
  // 1.
  bool boolean(bool v) override { return Value(v ? 1 : 0); }
  bool number_integer(number_integer_t v) override { return Value(v); }
  bool number_unsigned(number_unsigned_t v) override {
    // A number too large for int64_t is passed on as -1, which Value takes as no index or an
    // unknown size.
    return Value(v > INT64_MAX ? -1 : static_cast<int64_t>(v));
  }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t& v) override {
    if (InMember() && key_ == "XADFileName") member_.path = v;
    // A method lsar has no name for it shows as "(nil)" in some formats.
    if (InMember() && key_ == "XADCompressionName") member_.unnamedMethod = v.empty() || v == "(nil)";
    return true;
  }
  bool binary(binary_t&) override { return true; }
  // Depth counts objects and arrays together: the root object is 1, the lsarContents array 2, a
  // member's object 3. An object nested inside a member is deeper and doesn't reset member_.
  bool start_object(std::size_t) override {
    ++depth_;
    if (contents_ && depth_ == 3) {
      member_ = ListedMember{};
      // Stays true unless a compression name is read, so a member listed without one counts as
      // unnamed too.
      member_.unnamedMethod = true;
    }
    return true;
  }
  bool end_object() override {
    // Tested before depth_ goes down, while it still stands at the member's level. An entry
    // lacking a name or a usable index is dropped.
    if (contents_ && depth_ == 3 && !member_.path.empty() && !member_.index.empty())
      members_.push_back(member_);
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    contents_ = depth_ == 2 && key_ == "lsarContents";
    return true;
  }
  bool end_array() override {
    if (depth_ == 2) contents_ = false;
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ <= 3) key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  std::vector<ListedMember>& members_;
  ListedMember member_;
  std::string key_;
  int depth_ = 0;
  bool contents_ = false;

  bool InMember() const { return contents_ && depth_ == 3; }
  bool Value(int64_t v) {
    if (!InMember()) return true;
    if (key_ == "XADIndex") {
      // The index is kept as text; a negative one leaves it empty, and end_object then drops the
      // member.
      if (v >= 0) member_.index = std::to_string(v);
    } else if (key_ == "XADFileSize") {
      // A length below zero is no length: the member's bytes are then taken
      // as the archiver gives them, as for a member listed without one.
      member_.size = v >= 0 ? v : -1;
    } else if (key_ == "XADIsDirectory" || key_ == "XADIsLink" || key_ == "XADIsHardLink" ||
               key_ == "XADIsResourceFork") {
      // These flags only clear file. One that is false must not undo another that was true.
      if (v != 0) member_.file = false;
    } else if (key_ == "XADIsEncrypted") {
      member_.encrypted = v != 0;
    } else if (key_.ends_with("CRC32")) {
      // The mask brings a CRC written as a negative number back to 32 bits: -2 becomes 0xFFFFFFFE.
      member_.crc = v & 0xFFFFFFFF;
      member_.crc16 = false;
    } else if (key_.ends_with("CRC16")) {
      member_.crc = v & 0xFFFF;
      member_.crc16 = true;
    }
    return true;
  }
};

}  // namespace

// Members are added as their objects close, so when the JSON is cut or broken, those completed
// before the error are kept.
void ParseLsarListing(std::string_view json, std::vector<ListedMember>& members) {
  members.clear();
  LsarReader reader(members);
  nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
}

// Each member is a block of "key = value" lines, closed by an empty line, the next Path or the end
// of the text. The listing doesn't tell a CRC's width, so the caller gives it in crc16.
void ParseSevenZipListing(std::string_view text, bool crc16, std::vector<ListedMember>& members) {
  members.clear();
  ListedMember m;
  bool any = false;
  // Often called twice between members, at the empty line and again at the next Path; any makes
  // the second call add nothing. The reset also discards fields read before a Path.
  const auto finish = [&] {
    if (any && !m.path.empty()) members.push_back(m);
    m = ListedMember{};
    any = false;
  };
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    if (line.empty()) {
      finish();
      continue;
    }
    // Only the first " = " divides the line, so "Path = a = b" gives the path "a = b".
    const size_t eq = line.find(" = ");
    const std::string_view key = line.substr(0, eq == std::string_view::npos ? line.size() : eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 3);
    if (key == "Path") {
      finish();
      m.path = value;
      any = true;
    } else if (key == "Folder") {
      if (value == "+") m.file = false;
    } else if (key == "Size") {
      m.size = Number(value);
    } else if (key == "CRC") {
      m.crc = crc16 ? Crc16Field(value) : Number(value, 16);
      m.crc16 = crc16;
      // Number reads up to 63 bits, so a longer hexadecimal value is made unknown here.
      if (m.crc > 0xFFFFFFFF) m.crc = -1;
    } else if (key == "Attributes") {
      if (value.starts_with('D')) m.file = false;
    } else if (key == "Encrypted") {
      m.encrypted = value == "+";
    } else if (key == "Symbolic Link" || key == "Hard Link") {
      if (!value.empty()) m.file = false;
    }
  }
  // The last block may have no empty line after it.
  finish();
}

void ParseArjListing(std::string_view text, std::vector<ListedMember>& members) {
  members.clear();
  // True while no member waits for its size. Starting so skips the lines before the first name,
  // where members.back() would have no element.
  bool sized = true;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    const size_t mark = line.find(") ");
    // A name line has a number of at least three characters before ") ": in "001) A.TXT" mark is 3
    // and the name starts at 5.
    if (mark != std::string_view::npos && mark >= 3 && Number(line.substr(0, mark)) >= 0) {
      members.push_back(ListedMember{});
      members.back().path = line.substr(mark + 2);
      sized = false;
      continue;
    }
    if (sized) continue;
    // The member's first line of figures: its lengths stand before the
    // ratio ("0.091"), whatever the host system's name before them.
    const std::vector<std::string_view> words = Words(line);
    // The original length stands two words before the ratio, hence the start at 2. In "MS-DOS 1000
    // 91 0.091" the ratio is word 3 and the size is word 1, 1000. A line with no ratio leaves
    // sized false, and the next line is tried.
    for (size_t i = 2; i < words.size() && !sized; ++i) {
      const std::string_view w = words[i];
      if (w.size() == 5 && w[1] == '.' && Number(w.substr(0, 1)) >= 0 && Number(w.substr(2)) >= 0) {
        members.back().size = Number(words[i - 2]);
        sized = true;
      }
    }
  }
}

// A member's line is its name, padded with blanks, a tab, then at least six words. The size and
// CRC are counted from the end, so extra words in front don't shift them: of six words, the size
// is the third and the CRC the sixth.
void ParseNomarchListing(std::string_view text, std::vector<ListedMember>& members) {
  members.clear();
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const std::vector<std::string_view> words = Words(line.substr(tab + 1));
    if (words.size() < 6) continue;
    ListedMember m;
    m.path = TrimRight(line.substr(0, tab));
    m.size = Number(words[words.size() - 4]);
    m.crc = Crc16Field(words.back());
    m.crc16 = true;
    if (!m.path.empty()) members.push_back(m);
  }
}

void ParseUnzipListing(std::string_view text, std::vector<ListedMember>& members) {
  members.clear();
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    const std::vector<std::string_view> words = Words(line);
    // The CRC is the seventh word and eight characters wide. A rule of dashes can pass this test
    // too, but its fields aren't numbers, so the check before push_back drops it.
    if (words.size() < 8 || words[6].size() != 8) continue;
    // The name is what follows the CRC and its two blanks, blanks and all.
    const size_t at = static_cast<size_t>(words[6].data() - line.data()) + 8 + 2;
    // Exactly two blanks are skipped: with the CRC at column 50, the name starts at 60, and a
    // further blank there belongs to the name.
    if (at > line.size() || line.substr(at - 2, 2) != "  ") continue;
    ListedMember m;
    m.path = line.substr(at);
    m.size = Number(words[0]);
    m.crc = Number(words[6], 16);
    // A name ending in "/" is a folder.
    m.file = !m.path.empty() && !m.path.ends_with('/');
    if (!m.path.empty() && m.size >= 0 && m.crc >= 0) members.push_back(m);
  }
}

// Rows count only between the "====" rule and the first line that starts with a blank. The name is
// the first word, the size the second and the CRC the last, whatever stands between; a size or CRC
// that can't be read is left as -1 and the member is still listed.
void ParseArcListing(std::string_view text, std::vector<ListedMember>& members) {
  members.clear();
  bool inTable = false;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    if (line.starts_with("====")) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.starts_with(" ")) break;  // the closing line of totals
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 4) continue;
    ListedMember m;
    m.path = words[0];
    m.size = Number(words[1]);
    m.crc = Crc16Field(words.back());
    m.crc16 = true;
    members.push_back(m);
  }
}

}  // namespace archives::internal
