#pragma once
// Running shell commands from tests.
#include <string>

// Runs the command through sh and returns what it wrote on standard output.
std::string RunCommand(const std::string& command);
// The bytes as the arguments of tmux send-keys -H (" 1b 5b 41").
std::string TmuxHexBytes(const std::string& bytes);
// The text quoted for sh, whatever it holds.
std::string ShellQuote(const std::string& s);
