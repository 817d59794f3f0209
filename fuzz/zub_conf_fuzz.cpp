// The zub.conf reader on a text of any bytes: every setting it reads
// writes back as a line it reads again as the same setting, and an error
// names a line of the text.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editor/filelist/zub_conf.h"
#include "fuzz/fuzz_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ConfSetting> settings;
  ConfError error;
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                     std::count(text.begin(), text.end(), '\r')) +
                    1;
  if (!ReadConfText(text, settings, error)) {
    Require(error.Line >= 1 && error.Line <= lines && !error.Text.empty());
  } else {
    Require(error.Line == 0);
    std::string again;
    for (const ConfSetting& s : settings) {
      Require(s.Line >= 1 && s.Line <= lines && !s.Name.empty());
      again += s.Name + " = " + s.Value + "\n";
    }
    std::vector<ConfSetting> back;
    Require(ReadConfText(again, back, error) && back.size() == settings.size());
    for (size_t i = 0; i < back.size(); ++i)
      Require(back[i].Name == settings[i].Name && back[i].Value == settings[i].Value);
  }
  // The board's options change only when the whole text is accepted.
  BoardOptions options;
  options.LongNames = true;
  if (!ZubConfOfText(text, options, error)) Require(options.LongNames && error.Line >= 1);
  return 0;
}
