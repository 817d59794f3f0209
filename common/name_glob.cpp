// Shell glob patterns over file names, letter case of a-z aside.
#include "common/name_glob.h"

namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The bracket expression starting at pattern[at] ("["): whether c is in it,
// and in `end` the index just past its "]"; false for `end` 0 when the
// "]" is missing (the "[" is then an ordinary character).
bool InBracket(std::string_view pattern, size_t at, char c, size_t& end) {
  size_t i = at + 1;
  const bool complement = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
  if (complement) ++i;
  bool in = false;
  // A "]" right after the "[" (or its "!") is a member, not the end.
  for (bool first = true; i < pattern.size() && (first || pattern[i] != ']'); first = false) {
    char low = pattern[i];
    if (low == '\\' && i + 1 < pattern.size()) low = pattern[++i];
    char high = low;
    if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      i += 2;
      high = pattern[i];
      if (high == '\\' && i + 1 < pattern.size()) high = pattern[++i];
    }
    ++i;
    const auto u = static_cast<unsigned char>(c);
    const auto fl = static_cast<unsigned char>(Folded(c));
    const auto cu = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    const auto lo = static_cast<unsigned char>(low);
    const auto hi = static_cast<unsigned char>(high);
    if ((u >= lo && u <= hi) || (fl >= lo && fl <= hi) || (cu >= lo && cu <= hi)) in = true;
  }
  if (i >= pattern.size()) {
    end = 0;
    return false;
  }
  end = i + 1;
  return in != complement;
}

}  // namespace

bool GlobMatches(std::string_view pattern, std::string_view name) {
  // The usual walk with one point to go back to: the last "*" seen, and the
  // name position it has taken up to.
  size_t p = 0;
  size_t n = 0;
  size_t starP = std::string_view::npos;
  size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size()) {
      const char pc = pattern[p];
      if (pc == '*') {
        starP = p++;
        starN = n;
        continue;
      }
      if (pc == '[') {
        size_t end = 0;
        const bool in = InBracket(pattern, p, name[n], end);
        if (end != 0) {
          if (in) {
            p = end;
            ++n;
            continue;
          }
        } else if (name[n] == '[') {
          ++p;
          ++n;
          continue;
        }
      } else if (pc == '?') {
        ++p;
        ++n;
        continue;
      } else {
        const char want = pc == '\\' && p + 1 < pattern.size() ? pattern[p + 1] : pc;
        if (Folded(want) == Folded(name[n])) {
          p += pc == '\\' && p + 1 < pattern.size() ? 2 : 1;
          ++n;
          continue;
        }
      }
    }
    if (starP == std::string_view::npos) return false;
    p = starP + 1;
    n = ++starN;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> GlobsOfText(std::string_view text) {
  std::vector<std::string> globs;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      const size_t end = close == std::string_view::npos ? text.size() : close;
      if (end > i + 1) globs.emplace_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    globs.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return globs;
}
