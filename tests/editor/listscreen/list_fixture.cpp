#include "tests/editor/listscreen/list_fixture.h"

#include "console/console_init.h"
#include "console/keyboard.h"
#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/field_editor.h"
#include "editor/listscreen/list_screen.h"
#include "editor/shell/start_up.h"
#include "platform/pc/pc.h"
#include "tests/support/keys.h"

void StartMachine(pc::Adapter adapter) {
  pc::MachineConfig config;
  config.adapter = adapter;
  pc::Reset(config);
  ConsoleToolkitInit();
}

void ListTest::SetUp() {
  StartMachine();
  ResetFileList();
  ZubSettings = Settings{};
  ZubSettings.TopLineFg = 15;
  ZubSettings.TopLineBg = 4;
  ZubSettings.SecondLineFg = 0;
  ZubSettings.SecondLineBg = 7;
  BannerText = " zub - the file list editor";
  StartStamp = kStart;
  TopIndex = 0;
  CursorRow = 1;
}

void ListTest::TearDown() { ResetFileList(); }

void AddEntry(const EntrySpec& e) {
  WorkEntry = FileEntry{};
  WorkEntry.Name = e.name;
  WorkEntry.Description = e.description;
  WorkEntry.Date = e.date;
  WorkEntry.Missing = e.missing;
  WorkEntry.Keep = e.keep;
  WorkEntry.Move = e.move;
  WorkEntry.Tag = e.tag;
  WorkEntry.Stamp = e.stamp;
  AppendEntry(WorkEntry);
}

void AddNames(const std::vector<std::string>& names) {
  for (const auto& n : names) AddEntry({.name = n, .description = "d" + n});
}

std::string Names() {
  std::string s;
  for (int i = 1; i <= EntryCount(); ++i) {
    if (i > 1) s += ' ';
    s += std::string(EntryAt(i).Name.View());
  }
  return s;
}

const FileEntry& Entry(int i) { return EntryAt(i); }

void QueueCode(uint8_t code) {
  // The mouse pseudo keys as the moves and clicks that make them: from the
  // centre, one cell up or left, three cells down or right.
  switch (code) {
    case keycode::kMouseUp:
      return pc::QueueMouseMove(0, -1);
    case keycode::kMouseDown:
      return pc::QueueMouseMove(0, 3);
    case keycode::kMouseLeft:
      return pc::QueueMouseMove(-1, 0);
    case keycode::kMouseRight:
      return pc::QueueMouseMove(3, 0);
    case keycode::kRightButton:
      return pc::QueueMouseClick(1);
    case keycode::kLeftButton:
      return pc::QueueMouseClick(0);
    default:
      break;
  }
  if (code >= keycode::kF1 && code <= keycode::kDel) {
    pc::QueueScan(static_cast<uint8_t>(code - 128));
  } else {
    pc::QueueKey(code);
  }
}

void QueueCodes(const std::vector<uint8_t>& codes) {
  for (uint8_t c : codes) QueueCode(c);
}

std::optional<Key> RunEdit(const std::vector<uint8_t>& keys) {
  QueueCodes(keys);
  try {
    return EditList();
  } catch (const pc::InputExhausted&) {
    return std::nullopt;
  }
}
