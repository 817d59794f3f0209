#pragma once
// Fixed-length texts of the PC character set (code page 437).
//
// A Text<N> holds at most N characters behind a length byte, exactly as the
// system's records and the FILES.RA file store them: N + 1 bytes, no padding.
// Assigning a longer value keeps its first N characters, silently.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <int N>
struct Text {
  static_assert(N >= 1 && N <= 255, "a text holds 1 to 255 characters");
  uint8_t len = 0;
  char ch[N] = {};

  Text() = default;
  Text(std::string_view s) { Assign(s); }  // NOLINT: implicit on purpose
  template <int M>
  Text(const Text<M>& other) {  // NOLINT
    Assign(other.View());
  }
  Text& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  template <int M>
  Text& operator=(const Text<M>& other) {
    Assign(other.View());
    return *this;
  }

  int Length() const { return len; }
  bool Empty() const { return len == 0; }
  std::string_view View() const { return {ch, len}; }
  operator std::string_view() const { return View(); }  // NOLINT

  void Assign(std::string_view s) {
    len = static_cast<uint8_t>(std::min<size_t>(s.size(), N));
    if (len > 0) std::memmove(ch, s.data(), len);
  }
  // Appends as much of s as still fits.
  void Append(std::string_view s) {
    const size_t room = static_cast<size_t>(N - len);
    const size_t n = std::min(room, s.size());
    if (n > 0) std::memmove(ch + len, s.data(), n);
    len = static_cast<uint8_t>(len + n);
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }
  // Keeps the first n characters (n below 0 counts as 0).
  void Truncate(int n) {
    if (n < 0) n = 0;
    if (n < len) len = static_cast<uint8_t>(n);
  }
  // The character at position i, counted from 1; 0 outside the text.
  char At(int i) const { return (i >= 1 && i <= len) ? ch[i - 1] : '\0'; }

  bool operator==(std::string_view s) const { return View() == s; }
  template <int M>
  bool operator==(const Text<M>& other) const {
    return View() == other.View();
  }
};

// Text order of the system: character codes compared one by one as unsigned
// bytes; a text that is the beginning of the other comes first.
int CompareText(std::string_view a, std::string_view b);

// The same order with a-z counted as A-Z: how file names compare, as DOS
// names know no letter case.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);
// Names most often match in their exact case (a list names long files as
// they stand on disk): one memcmp settles those.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         (std::memcmp(a.data(), b.data(), a.size()) == 0 || CompareTextIgnoringCase(a, b) == 0);
}

// Upper-cases a-z in place; every other byte, the PC letters above 127
// included, stays as it is.
template <int N>
void UpcaseLetters(Text<N>& t) {
  for (int i = 0; i < t.len; ++i)
    if (t.ch[i] >= 'a' && t.ch[i] <= 'z') t.ch[i] = static_cast<char>(t.ch[i] - 32);
}

// A copy of s with a-z in capitals; every other byte stays as it is.
inline std::string Capitals(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// Removes every occurrence of c in place; the rest closes up in order.
template <int N>
void RemoveChar(Text<N>& t, char c) {
  int out = 0;
  for (int i = 0; i < t.len; ++i)
    if (t.ch[i] != c) t.ch[out++] = t.ch[i];
  t.len = static_cast<uint8_t>(out);
}

// `count` copies of c as a text (fits any Text of at least count places).
template <int N>
Text<N> Repeat(char c, int count) {
  Text<N> t;
  for (int i = 0; i < count && i < N; ++i) t.ch[i] = c;
  t.len = static_cast<uint8_t>(std::clamp(count, 0, N));
  return t;
}

// The text without the blanks at its end.
constexpr std::string_view WithoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The text without the blanks and tabs at either end.
constexpr std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
