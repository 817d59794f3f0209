#pragma once
// The code pages a board's lists may be written in: each byte's character
// (or a UTF-8 sequence's), a typed character's bytes, and letter case, for
// showing, typing and finding text in the board's own code page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace charset {

enum class CodePageId : uint8_t { Cp437, Cp850, Cp852, Cp866, Cp1251, Koi8R, Cp1252, Latin1, Utf8 };

// The mark shown for bytes that are no character of the code page.
constexpr char32_t kReplacementMark = 0xFFFD;

// The id a setting's value names ("437", "866", "koi8-r", "latin1",
// "utf-8", ...; letter case aside); false when it names none.
bool CodePageOfName(std::string_view name, CodePageId& id);
// The names CodePageOfName takes, for an error text.
constexpr std::string_view CodePageNames() { return "437, 850, 852, 866, 1251, koi8-r, 1252, latin1, utf-8"; }

// One code page's tables, made from glibc's iconv when it is built (the PC
// glyph table for 437). Built once at start-up and passed by reference.
class CodePage {
 public:
  CodePage(CodePageId id = CodePageId::Cp437);  // NOLINT: a page of an id

  CodePageId Id() const { return id_; }
  bool MultiByte() const { return id_ == CodePageId::Utf8; }

  // The character at bytes[i] (i < size) into c, and how many bytes it
  // takes (1 for a single-byte code page). The control codes 0x01-0x1F and
  // 0x7F are the PC's symbols, 0x00 a blank; a byte that is no character
  // (or a broken UTF-8 sequence, one byte at a time) is kReplacementMark.
  size_t Decode(std::string_view bytes, size_t i, char32_t& c) const;
  // The characters of a text (each as Decode counts them).
  size_t Characters(std::string_view bytes) const;
  // The bytes of the first n characters of a text.
  size_t BytesOf(std::string_view bytes, size_t n) const;

  // Appends the bytes of a typed character; false (nothing appended) when
  // the code page cannot hold it. Printable ASCII is itself everywhere;
  // control codes and the PC's symbols for them are never typed.
  bool Encode(char32_t c, std::string& out) const;

  // The character in its small form, letter case aside; what has no small
  // form stays as it is.
  char32_t Folded(char32_t c) const;
  // A byte of a single-byte code page in its small form (the byte itself in
  // UTF-8, whose ASCII letters fold so too).
  uint8_t FoldedByte(uint8_t b) const { return foldByte_[b]; }

 private:
  CodePageId id_;
  char32_t glyph_[256] = {};
  uint8_t foldByte_[256] = {};
};

// A character appended in UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// The UTF-8 character at bytes[i] (i < size) into c, and how many bytes it
// takes; 0 (c unchanged) for bytes that are no shortest-form UTF-8 of a
// character (a surrogate, past U+10FFFF, cut short).
size_t DecodeUtf8(std::string_view bytes, size_t i, char32_t& c);

}  // namespace charset
