// The form of a destination list of any bytes, as a move reads it: the
// line moved in goes before the first Ctrl-Z with the line end of the
// list's first line, every other byte stays in its place, the list has one
// line more (a last line ended by a CR alone, where the lines end in CR LF
// or LF, is completed first); and the form taken in two pieces, as bytes
// another program appends come in, is the form taken whole. The first byte
// picks where the bytes are cut.
#include <string>

#include "fuzz/fuzz_tree.h"
#include "platform/lists/list_internal.h"

namespace {

using lists::internal::FormOf;
using lists::internal::ListForm;

// The line end of the text's first line, CR LF where it has none.
std::string FirstLineEnd(std::string_view text) {
  const size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

// The lines of a text as the text reading gives them.
int64_t Lines(std::string_view text) {
  int64_t lines = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t end = text.find_first_of("\r\n", i);
    ++lines;
    if (end == std::string_view::npos) break;
    i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const ListForm form = FormOf(bytes);
  const size_t z = bytes.find('\x1a');
  const std::string_view text = std::string_view(bytes).substr(0, z == std::string::npos ? bytes.size() : z);
  const std::string end = FirstLineEnd(text);
  const bool open = !text.empty() && text.back() != '\r' && text.back() != '\n';
  // A last line ended by a CR alone, in a list whose lines end otherwise,
  // gets its LF first.
  const bool crAlone = !text.empty() && text.back() == '\r' && end != "\r";
  Require(form.textEnd == text.size() && form.hasCtrlZ == (z != std::string::npos));
  Require(form.lineEnd == end && form.LastLineOpen() == open && form.Lines() == Lines(text));
  const std::string after = lists::internal::WithLines(bytes, form, {"NEW.ZIP       moved"});
  Require(after == std::string(text) + (open ? end : "") + (crAlone ? "\n" : "") + "NEW.ZIP       moved" +
                       end + (z == std::string::npos ? "" : bytes.substr(z)));
  Require(FormOf(after).Lines() == form.Lines() + 1);
  // Taken in two pieces.
  const size_t cut = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
  ListForm pieces = FormOf(std::string_view(bytes).substr(0, cut));
  pieces.Extend(std::string_view(bytes).substr(cut));
  Require(pieces.textEnd == form.textEnd && pieces.hasCtrlZ == form.hasCtrlZ &&
          pieces.lineEnd == form.lineEnd && pieces.Lines() == form.Lines() &&
          pieces.LastLineOpen() == form.LastLineOpen());
  return 0;
}
