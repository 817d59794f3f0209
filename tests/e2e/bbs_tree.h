#pragma once
// Small BBS trees for end-to-end tests, made in a temporary directory.
#include <ctime>
#include <string>
#include <vector>

#include "tests/support/files_ra.h"

// Sets a file's modification time (local time, noon unless given).
void SetFileDate(const std::string& path, int year, int month, int day, int hour = 12, int min = 0);
// The modification time as "YYYY-MM-DD HH:MM".
std::string FileDate(const std::string& path);
// A FILES.BBS line as zub writes it: the name to 14 columns, the text, CR LF.
std::string ListLine(const std::string& name, const std::string& description);
// A board of one area under root: C:\BBS\FILES.RA naming Utilities, whose
// files and list are in C:\FILES\UTIL\ (root/c/FILES/UTIL).
void MakeUtilitiesBoard(const std::string& root);
// A board of two areas under root: Utilities, its files in C:\FILES\UTIL
// and its list apart in C:\LISTS\UTIL, and Games, its list beside its
// files in C:\FILES\GAMES.
void MakeUtilitiesAndGamesBoard(const std::string& root);
// A real FILES.BBS of the tests' corpus (tests/editor/filelist/data).
std::string CorpusList(const std::string& name);
