// The list tests' fixture: the machine and console as zub starts them, entries, queued keys.
#include "tests/editor/listscreen/list_fixture.h"

#include "console/console_init.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/edit_list.h"

void StartMachine(Console& console, pc::Adapter adapter) {
  pc::MachineConfig config;
  config.adapter = adapter;
  pc::Reset(config);
  ConsoleToolkitInit(console);
}

void ListTest::SetUp() {
  StartMachine();
  board_.ZubSettings.TopLineFg = 15;
  board_.ZubSettings.TopLineBg = 4;
  board_.ZubSettings.SecondLineFg = 0;
  board_.ZubSettings.SecondLineBg = 7;
  board_.BannerText = " zub - the file list editor";
  board_.StartStamp = kStart;
}

void ListTest::AddEntry(const EntrySpec& e) {
  FileEntry entry;
  entry.Name = e.name;
  entry.Description = e.description;
  entry.Date = e.date;
  entry.Missing = e.missing;
  entry.Keep = e.keep;
  entry.Move = e.move;
  entry.Tag = e.tag;
  entry.Stamp = e.stamp;
  if (e.listed && !e.name.empty()) {
    std::string line = e.name;
    line.resize(14, ' ');
    entry.FromLine = true;
    entry.Line = list_.KeepLine(line + e.description);
  }
  list_.Append(entry);
}

void ListTest::AddNames(const std::vector<std::string>& names) {
  for (const auto& n : names) AddEntry({.name = n, .description = "d" + n});
}

std::string ListTest::Names() const {
  std::string s;
  for (int i = 1; i <= list_.Count(); ++i) {
    if (i > 1) s += ' ';
    s += std::string(list_.At(i).Name.View());
  }
  return s;
}

void QueueCode(uint8_t code) {
  // The mouse pseudo keys as the wheel, drags and clicks that make them:
  // up and down a notch of the wheel; left and right a drag from the centre
  // with the buttons held, one cell left, three cells right.
  switch (code) {
    case keycode::kMouseUp:
      return pc::QueueMouseWheel(-1);
    case keycode::kMouseDown:
      return pc::QueueMouseWheel(1);
    case keycode::kMouseLeft:
      return pc::QueueMouseDrag(-1, 0);
    case keycode::kMouseRight:
      return pc::QueueMouseDrag(3, 0);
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

namespace {

// The edit loop `edit` on a script of KeyCodes; none when it ran out first.
std::optional<Key> EditOn(ListScreen& screen, Key (*edit)(ListScreen&), const std::vector<uint8_t>& keys) {
  QueueCodes(keys);
  try {
    return edit(screen);
  } catch (const pc::InputExhausted&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<Key> ListTest::RunEdit(const std::vector<uint8_t>& keys) {
  return EditOn(screen_, EditList, keys);
}

std::optional<Key> ListTest::GoOnEdit(const std::vector<uint8_t>& keys) {
  return EditOn(screen_, GoOnEditing, keys);
}

void ListTest::Command(Key k) { RunCommands(screen_, k); }
