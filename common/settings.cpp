// The settings record and its file "zub.key".
#include "common/settings.h"

#include <cstring>

#include "platform/dos/dos.h"

namespace {

constexpr uint16_t kRecordSize = sizeof(Settings);

}  // namespace

void SetBuiltInSettings(Settings& s) {
  std::memset(&s, 0, sizeof s);
  s.BigScreenAllowed = 1;
  s.TopLineFg = 15;
  s.TopLineBg = 4;
  s.SecondLineFg = 14;
  s.SecondLineBg = 4;
  s.BorderFg = 14;
  s.BorderBg = 1;
  s.WindowFg = 15;
  s.WindowBg = 1;
  s.HighlightFg = 14;
  s.HighlightBg = 4;
}

SettingsFileRead ReadSettingsFile(std::string_view path, Settings& s) {
  dos::File f;
  if (dos::RecordOpen(f, path, kRecordSize, dos::OpenMode::Read) != dos::kOk) return SettingsFileRead::Absent;
  Settings read;
  const uint16_t status = dos::RecordRead(f, &read);
  dos::Abandon(f);
  if (status == dos::kDiskReadError) return SettingsFileRead::CutShort;
  if (status != dos::kOk) return SettingsFileRead::Unreadable;
  std::memcpy(&s, &read, sizeof s);
  return SettingsFileRead::Read;
}

uint16_t WriteSettingsFile(std::string_view path, const Settings& s) {
  dos::File f;
  uint16_t status = dos::RecordCreate(f, path, kRecordSize);
  if (status != dos::kOk) return status;
  status = dos::RecordWrite(f, &s);
  if (status != dos::kOk) {
    // What was written goes: the old file stays as it was.
    dos::Abandon(f);
    return status;
  }
  return dos::Close(f);
}
