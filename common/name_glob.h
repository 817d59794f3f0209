#pragma once
// Shell glob patterns over file names: "*", "?", "[...]" with ranges and
// "!" or "^" for the complement, "\" taking the next character as itself.
// Letters compare without regard to the case of a-z, as zub compares file
// names.
#include <string>
#include <string_view>
#include <vector>

// Whether the whole name matches the pattern. "*" and "?" match any byte,
// a "/" and a leading "." among them (names hold no "/"; dotfiles are never
// a concern of the callers). A "[" without its "]" is itself.
bool GlobMatches(std::string_view pattern, std::string_view name);

// The patterns of a setting's value: separated by blanks, a pattern in
// double quotes holding its blanks.
std::vector<std::string> GlobsOfText(std::string_view text);
