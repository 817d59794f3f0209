// Moving a line into a destination list of any bytes: the line goes in
// before the list's first Ctrl-Z with the line end of its first line, and
// every byte of the list stays, in its place.
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_tree.h"
#include "platform/dos/dos.h"

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The line end of the text's first line, CR LF where it has none.
std::string FirstLineEnd(std::string_view text) {
  const size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string before(reinterpret_cast<const char*>(data), size);
  PutFuzzFile("FILES.BBS", data, size);
  const std::string list = FuzzDir() + "FILES.BBS";
  int32_t lines = -1;
  Require(dos::CountListLines(list, lines) == dos::kOk);
  dos::ListWriteReport report;
  const uint16_t status = dos::AppendListLines(list, {"NEW.ZIP       moved"}, report);
  if (status == dos::kListFull) {
    Require(lines >= dos::kMaxListLines && Bytes(list) == before);
    return 0;
  }
  Require(status == dos::kOk);
  const size_t z = before.find('\x1a');
  const std::string_view text =
      std::string_view(before).substr(0, z == std::string::npos ? before.size() : z);
  const std::string end = FirstLineEnd(text);
  const bool open = !text.empty() && text.back() != '\r' && text.back() != '\n';
  Require(report.lineEnd == end);
  Require(Bytes(list) == std::string(text) + (open ? end : "") + "NEW.ZIP       moved" + end +
                             (z == std::string::npos ? "" : before.substr(z)));
  int32_t after = -1;
  Require(dos::CountListLines(list, after) == dos::kOk && after == lines + 1 && report.lines == after);
  return 0;
}
