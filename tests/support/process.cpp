// Running shell commands, quoting for the shell, and bytes as tmux hex keys.
#include "tests/support/process.h"

#include <array>
#include <cstdio>

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string TmuxHexBytes(const std::string& bytes) {
  std::string hex;
  char b[8];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, " %02x", c);
    hex += b;
  }
  return hex;
}
