#pragma once
// FILES.RA as a BBS keeps it: 200 records of 126 bytes.
#include <string>
#include <vector>

// One record: the name (bytes 0-31), the file directory (32-72) and the list
// directory (73-113), each a length byte and its characters. The length byte
// is the text's whole length, so a test can also write one too long for its
// field.
std::string AreaRecord(const std::string& name, const std::string& fileDir, const std::string& listDir = "");
// The records given, then empty ones up to 200.
std::string FilesRa(const std::vector<std::string>& records);
