// zub.conf: its names, what each accepts, and the read into the options.
#include "editor/filelist/zub_conf.h"

#include <vector>

#include "common/text.h"
#include "platform/dos/dos.h"

namespace {

// One name zub.conf knows: what its value may be, and how it is taken into
// the options (false for a value it does not accept). A new setting is one
// more row.
struct ConfName {
  std::string_view Name;
  std::string_view Accepted;
  bool (*Take)(std::string_view value, BoardOptions& options);
};

constexpr ConfName kNames[] = {
    {"long-names", "yes or no",
     [](std::string_view value, BoardOptions& o) { return ConfYesNo(value, o.LongNames); }},
};

std::string KnownNames() {
  std::string names;
  for (const ConfName& n : kNames) names += (names.empty() ? "" : ", ") + std::string(n.Name);
  return names;
}

}  // namespace

bool ZubConfOfText(std::string_view text, BoardOptions& options, ConfError& error) {
  std::vector<ConfSetting> settings;
  if (!ReadConfText(text, settings, error)) return false;
  BoardOptions read = options;
  for (const ConfSetting& s : settings) {
    const ConfName* known = nullptr;
    for (const ConfName& n : kNames)
      if (SameIgnoringCase(n.Name, s.Name)) known = &n;
    if (known == nullptr) {
      error = {s.Line, "unknown name " + s.Name + " (known: " + KnownNames() + ")"};
      return false;
    }
    if (!known->Take(s.Value, read)) {
      error = {s.Line, std::string(known->Name) + " takes " + std::string(known->Accepted) + ", not \"" +
                           s.Value.substr(0, 40) + "\""};
      return false;
    }
  }
  options = read;
  return true;
}

ZubConfRead ReadZubConf(std::string_view systemDir, BoardOptions& options, ConfError& error) {
  error = ConfError{};
  std::string text;
  const uint16_t status = dos::ReadNamedFile(systemDir, kZubConfName, text);
  // A system directory that is not there is the catalogue's to tell.
  if (status == dos::kFileNotFound || status == dos::kPathNotFound || status == dos::kInvalidDrive)
    return ZubConfRead::Absent;
  if (status != dos::kOk) {
    error = {0, status == dos::kNotRegularFile ? "is no plain file" : "cannot be read"};
    return ZubConfRead::Error;
  }
  return ZubConfOfText(text, options, error) ? ZubConfRead::Read : ZubConfRead::Error;
}

std::string ZubConfMessage(const ConfError& error) {
  std::string m(kZubConfName);
  if (error.Line > 0) m += ":" + std::to_string(error.Line);
  return m + ": " + error.Text;
}
