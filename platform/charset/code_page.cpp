// The code pages' tables, made from glibc's iconv, and UTF-8 as a code page.
#include "platform/charset/code_page.h"

#include <iconv.h>
#include <locale.h>

#include <cwctype>

#include "platform/charset/cp437.h"

namespace charset {

namespace {

// Turns bytes into characters and back for a fixed set of code pages. The constructor fills a
// 256-entry glyph table first and then derives the case-folding bytes from it; the other methods
// only read these tables. Decode looks a byte up, Encode goes the other way, and Characters and
// BytesOf step through a text by Decode's lengths. On the UTF-8 page the table serves bytes below
// 0x80 only, and longer sequences go through DecodeUtf8 and AppendUtf8.
struct Named {
  std::string_view name;
  CodePageId id;
};

// Keys are lower case and carry no "cp" or "ibm" before a number, because CodePageOfName reduces
// its input to that form before comparing.
constexpr Named kNames[] = {
    {"437", CodePageId::Cp437},   {"850", CodePageId::Cp850},     {"852", CodePageId::Cp852},
    {"866", CodePageId::Cp866},   {"1251", CodePageId::Cp1251},   {"koi8-r", CodePageId::Koi8R},
    {"1252", CodePageId::Cp1252}, {"latin1", CodePageId::Latin1}, {"iso-8859-1", CodePageId::Latin1},
    {"utf-8", CodePageId::Utf8},  {"utf8", CodePageId::Utf8},
};

// iconv's name of each single-byte code page.
const char* IconvName(CodePageId id) {
  switch (id) {
    case CodePageId::Cp437:
      return "IBM437";
    case CodePageId::Cp850:
      return "IBM850";
    case CodePageId::Cp852:
      return "IBM852";
    case CodePageId::Cp866:
      return "IBM866";
    case CodePageId::Cp1251:
      return "CP1251";
    case CodePageId::Koi8R:
      return "KOI8-R";
    case CodePageId::Cp1252:
      return "CP1252";
    case CodePageId::Latin1:
      return "ISO-8859-1";
    case CodePageId::Utf8:
      // UTF-8 gets null: the constructor handles it without iconv and never asks for its name.
      break;
  }
  return nullptr;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Bytes 0x80-0xFF through iconv; what it cannot convert, and the C1
// control codes, are the replacement mark.
void FillUpperHalf(const char* name, char32_t* glyph) {
  iconv_t cd = iconv_open("UTF-32LE", name);
  for (int b = 0x80; b < 0x100; ++b) {
    // Set first, so that each continue below leaves the mark. If iconv_open failed, the whole
    // upper half becomes marks.
    glyph[b] = kReplacementMark;
    if (cd == reinterpret_cast<iconv_t>(-1)) continue;
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    // Puts the converter back in its initial state, so a byte that failed cannot affect the next
    // one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // One UTF-32 character fills 4 of the 8 bytes; any other remainder means the byte did not give
    // exactly one character.
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || outLeft != 4) continue;
    // Lowest byte first: 0xE0 in CP1251 arrives as 30 04 00 00 and gives U+0430.
    const char32_t c = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
    if (!IsControl(c)) glyph[b] = c;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
}

// The C.UTF-8 locale for letter case, whatever the program's own locale.
locale_t CaseLocale() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

bool CodePageOfName(std::string_view name, CodePageId& id) {
  std::string lower;
  for (const char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  // The prefix goes only when a digit follows it: "CP866" becomes "866", while a bare "cp" stays
  // and matches nothing.
  for (std::string_view prefix : {"cp", "ibm"})
    if (lower.size() > prefix.size() && lower.starts_with(prefix) && lower[prefix.size()] >= '0' &&
        lower[prefix.size()] <= '9')
      lower.erase(0, prefix.size());
  for (const Named& n : kNames) {
    if (n.name == lower) {
      id = n.id;
      return true;
    }
  }
  return false;
}

CodePage::CodePage(CodePageId id) : id_(id) {
  for (int b = 0; b < 0x80; ++b) glyph_[b] = kCp437Glyph[b];
  if (id == CodePageId::Cp437 || id == CodePageId::Utf8) {
    // Our own table: iconv gives the control codes, not the PC's symbols.
    for (int b = 0x80; b < 0x100; ++b) glyph_[b] = kCp437Glyph[b];
  } else {
    FillUpperHalf(IconvName(id), glyph_);
  }
  for (int b = 0; b < 0x100; ++b) {
    foldByte_[b] = static_cast<uint8_t>(b);
    if (b >= 'A' && b <= 'Z') foldByte_[b] = static_cast<uint8_t>(b + 32);
    // In 437 the Greek letters are there for mathematical signs: they keep
    // their case, as they always did.
    if (b < 0x80 || MultiByte() || (id == CodePageId::Cp437 && b >= 0xE0)) continue;
    // In 866, byte 0x80 is U+0410, whose small form U+0430 sits at 0xA0, so 0x80 folds to 0xA0. A
    // letter whose small form is not in the page's upper half keeps its own byte.
    const char32_t small = Folded(glyph_[b]);
    if (small == glyph_[b]) continue;
    for (int s = 0x80; s < 0x100; ++s)
      if (glyph_[s] == small) foldByte_[b] = static_cast<uint8_t>(s);
  }
}

size_t CodePage::Decode(std::string_view bytes, size_t i, char32_t& c) const {
  const auto b = static_cast<uint8_t>(bytes[i]);
  if (!MultiByte() || b < 0x80) {
    c = glyph_[b];
    return 1;
  }
  char32_t v = 0;
  const size_t length = DecodeUtf8(bytes, i, v);
  if (length == 0) {
    // A broken sequence still advances by one byte, so loops over Decode always move on.
    c = kReplacementMark;
    return 1;
  }
  c = IsControl(v) ? kReplacementMark : v;
  return length;
}

size_t DecodeUtf8(std::string_view bytes, size_t i, char32_t& c) {
  const auto b = static_cast<uint8_t>(bytes[i]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  size_t need = 0;
  char32_t v = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and 0x80-0xBF only continue a sequence, so none
  // of them may lead.
  if (b >= 0xC2 && b <= 0xDF) {
    need = 2;
    v = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 3;
    v = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 4;
    v = b & 0x07;
  } else {
    return 0;
  }
  if (i + need > bytes.size()) return 0;
  for (size_t k = 1; k < need; ++k) {
    const auto n = static_cast<uint8_t>(bytes[i + k]);
    if ((n & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    v = (v << 6) | (n & 0x3F);
  }
  // Two-byte forms need no check here, since a lead of 0xC2 or more already gives at least 0x80.
  const bool overlong = (need == 3 && v < 0x800) || (need == 4 && v < 0x10000);
  if (overlong || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) return 0;
  c = v;
  return need;
}

size_t CodePage::Characters(std::string_view bytes) const {
  if (!MultiByte()) return bytes.size();
  size_t n = 0;
  char32_t c = 0;
  for (size_t i = 0; i < bytes.size(); i += Decode(bytes, i, c)) ++n;
  return n;
}

size_t CodePage::BytesOf(std::string_view bytes, size_t n) const {
  if (!MultiByte()) return n < bytes.size() ? n : bytes.size();
  size_t i = 0;
  char32_t c = 0;
  for (; i < bytes.size() && n > 0; --n) i += Decode(bytes, i, c);
  return i;
}

bool CodePage::Encode(char32_t c, std::string& out) const {
  if (c >= 0x20 && c < 0x7F) {
    out.push_back(static_cast<char>(c));
    return true;
  }
  // The replacement mark must be refused before the table search, where it would match the first
  // undefined byte.
  if (IsControl(c) || c == kReplacementMark || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
  if (MultiByte()) {
    AppendUtf8(out, c);
    return true;
  }
  if (id_ == CodePageId::Cp437) {
    const int b = Cp437FromUnicode(c);
    if (b < 0) return false;
    out.push_back(static_cast<char>(b));
    return true;
  }
  // Only the upper half is searched, so the symbols shown for control codes are not found here.
  for (int b = 0x80; b < 0x100; ++b) {
    if (glyph_[b] == c) {
      out.push_back(static_cast<char>(b));
      return true;
    }
  }
  return false;
}

char32_t CodePage::Folded(char32_t c) const {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  const locale_t loc = CaseLocale();
  // Without the locale only ASCII letters fold.
  if (loc == static_cast<locale_t>(nullptr)) return c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc));
}

// The caller keeps c within U+10FFFF and off the surrogates, as Encode does; nothing is checked
// here. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace charset
