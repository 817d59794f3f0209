// zub.conf: its names, what each accepts, and the read into the options.
#include "editor/filelist/zub_conf.h"

#include <vector>

#include "common/name_glob.h"
#include "common/text.h"
#include "platform/dos/dos.h"

namespace {

// One name zub.conf knows: what its value may be, and how it is taken into
// the options (false for a value it does not accept). A name that may be
// given for one area (NAME.AREA) has TakeForArea, which gets the line; a
// repeatable one may stand on several lines, which add up. A new setting
// is one more row.
struct ConfName {
  std::string_view Name;
  std::string_view Accepted;
  bool (*Take)(std::string_view value, BoardOptions& options);
  bool (*TakeForArea)(const ConfSetting& setting, BoardOptions& options) = nullptr;
  bool Repeatable = false;
};

bool TakeIgnore(std::string_view value, BoardOptions& o) {
  for (std::string& p : GlobsOfText(value)) o.Ignore.Every.push_back(std::move(p));
  return true;
}

bool TakeAreaIgnore(const ConfSetting& s, BoardOptions& o) {
  o.Ignore.OfArea.push_back({s.Line, s.Qualifier, GlobsOfText(s.Value), {}});
  return true;
}

constexpr ConfName kNames[] = {
    {"long-names", "yes or no",
     [](std::string_view value, BoardOptions& o) { return ConfYesNo(value, o.LongNames); }},
    {"ignore", "file name patterns", TakeIgnore, TakeAreaIgnore, true},
};

std::vector<std::string_view> RepeatableNames() {
  std::vector<std::string_view> names;
  for (const ConfName& n : kNames)
    if (n.Repeatable) names.push_back(n.Name);
  return names;
}

std::string KnownNames() {
  std::string names;
  for (const ConfName& n : kNames) names += (names.empty() ? "" : ", ") + std::string(n.Name);
  return names;
}

}  // namespace

bool ZubConfOfText(std::string_view text, BoardOptions& options, ConfError& error) {
  std::vector<ConfSetting> settings;
  if (!ReadConfText(text, settings, error, RepeatableNames())) return false;
  BoardOptions read = options;
  for (const ConfSetting& s : settings) {
    const ConfName* known = nullptr;
    for (const ConfName& n : kNames)
      if (SameIgnoringCase(n.Name, s.Name)) known = &n;
    if (known == nullptr) {
      error = {s.Line, "unknown name " + s.Name + " (known: " + KnownNames() + ")"};
      return false;
    }
    if (!s.Qualifier.empty()) {
      if (known->TakeForArea == nullptr) {
        error = {s.Line, std::string(known->Name) + " is for every area: no ." + s.Qualifier.substr(0, 40)};
        return false;
      }
      if (!known->TakeForArea(s, read)) {
        error = {s.Line, std::string(known->Name) + " takes " + std::string(known->Accepted)};
        return false;
      }
      continue;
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
