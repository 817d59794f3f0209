#include "console/pick_list.h"

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

PickListOptionRecord PickListOptions;
uint8_t LastKey = 0;
bool Marks[256];
int Chosen = 0;

namespace {

constexpr int kMaxItems = 255;
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;

// The working state of one run (a local of each run, so that a hook may
// start a run of its own).
struct Run {
  const uint8_t* items;
  int itemWidth;  // bytes of text per item, after its length byte
  int count;
  int current;  // highlighted item
  int top;      // item on the first row
  int rows;
  int width;  // W: the width every item text is shown in
  int x1, y1, x2, y2;
  bool scrolling;
};

std::string_view ItemText(const Run& run, int i) {
  const uint8_t* item = run.items + static_cast<size_t>(run.itemWidth + 1) * static_cast<size_t>(i - 1);
  const int len = item[0] < run.itemWidth ? item[0] : run.itemWidth;
  return {reinterpret_cast<const char*>(item + 1), static_cast<size_t>(len)};
}

void DrawItem(const Run& run, int i, bool highlighted) {
  const PickListOptionRecord& o = PickListOptions;
  char line[80];  // the layout keeps width + 4 within the interior of an 80-column frame
  const int length = run.width + 4;
  line[0] = highlighted ? static_cast<char>(o.LeftMark) : ' ';
  line[1] = Marks[i] ? static_cast<char>(o.ToggleMark) : ' ';
  line[2] = ' ';
  const std::string_view text = ItemText(run, i);
  for (int k = 0; k < run.width; ++k) line[3 + k] = k < static_cast<int>(text.size()) ? text[k] : ' ';
  line[length - 1] = highlighted ? static_cast<char>(o.RightMark) : ' ';
  const uint8_t attr =
      highlighted ? HighlightAttribute(o.HighFg, o.HighBg) : ColourAttribute(o.ItemFg, o.ItemBg);
  PutTextAttr(static_cast<uint8_t>(run.x1 + 1), static_cast<uint8_t>(run.y1 + 1 + (i - run.top)), attr,
              {line, static_cast<size_t>(length)});
}

// One end of the right frame column: the arrow, or the frame's own piece.
void DrawIndicator(const Run& run, int line, bool arrow, char arrowChar) {
  const PickListOptionRecord& o = PickListOptions;
  const auto x = static_cast<uint8_t>(run.x2);
  const auto y = static_cast<uint8_t>(line);
  if (arrow)
    PutTextAttr(x, y, ColourAttribute(o.FrameFg, o.FrameBg), {&arrowChar, 1});
  else
    DrawColumnLine(x, y, y, o.FrameFg, o.FrameBg, static_cast<uint8_t>(o.FrameStyle & 0xFF));
}

void DrawPage(const Run& run) {
  for (int i = run.top; i <= run.top + run.rows - 1 && i <= run.count; ++i) DrawItem(run, i, false);
  DrawItem(run, run.current, true);
  if (!run.scrolling) return;
  DrawIndicator(run, run.y1 + 1, run.top > 1, kUpArrow);
  DrawIndicator(run, run.y2 - 1, run.top + run.rows - 1 < run.count, kDownArrow);
}

// Places the frame and the rows; false when no frame fits on the screen.
bool Layout(Run& run) {
  const PickListOptionRecord& o = PickListOptions;
  if (o.Width != 0) {
    run.width = o.Width;
  } else {
    int longest = 0;
    for (int i = 1; i <= run.count; ++i)
      if (static_cast<int>(ItemText(run, i).size()) > longest)
        longest = static_cast<int>(ItemText(run, i).size());
    run.width = longest + 1;
  }
  const int frameWidth = run.width + 6;

  run.rows = o.Rows != 0 ? o.Rows : 10;
  if (run.rows > run.count) run.rows = run.count;

  if (o.FrameX == 0) {
    run.x1 = (80 - frameWidth) / 2;
    run.x2 = run.x1 + frameWidth - 1;
  } else if (o.XIsLeft) {
    run.x1 = o.FrameX;
    run.x2 = o.FrameX + frameWidth - 1;
  } else {
    run.x2 = o.FrameX;
    run.x1 = o.FrameX - frameWidth + 1;
  }

  const int lines = ScreenLineCount;
  run.y1 = o.FrameY != 0 ? o.FrameY : 7;
  if (run.y1 + run.rows + 1 > lines) {
    run.y2 = lines;
    run.rows = lines - run.y1 - 1;
  } else {
    run.y2 = run.y1 + run.rows + 1;
  }
  run.scrolling = run.rows < run.count;
  return run.x1 >= 1 && run.x2 <= 80 && run.rows >= 1;
}

void DrawFrameAndInterior(const Run& run) {
  const PickListOptionRecord& o = PickListOptions;
  DrawFrame(static_cast<int16_t>(run.x1), static_cast<int16_t>(run.y1), static_cast<int16_t>(run.x2),
            static_cast<int16_t>(run.y2), o.FrameFg, o.FrameBg, o.FrameStyle);
  BlankRect(static_cast<int16_t>(run.x1 + 1), static_cast<int16_t>(run.y1 + 1),
            static_cast<int16_t>(run.x2 - 1), static_cast<int16_t>(run.y2 - 1), o.ItemFg, o.ItemBg);
}

void MoveDown(Run& run, uint8_t key) {
  DrawItem(run, run.current, false);
  if (run.current < run.count)
    ++run.current;
  else if (!run.scrolling && key == key::kDown)
    run.current = 1;
  if (run.current > run.top + run.rows - 1) {
    ++run.top;
    DrawPage(run);
  } else {
    DrawItem(run, run.current, true);
  }
}

void MoveUp(Run& run, uint8_t key) {
  DrawItem(run, run.current, false);
  if (run.current > 1)
    --run.current;
  else if (!run.scrolling && key == key::kUp)
    run.current = run.count;
  if (run.current < run.top) {
    --run.top;
    DrawPage(run);
  } else {
    DrawItem(run, run.current, true);
  }
}

// Highlight to another item of the same page.
void JumpWithinPage(Run& run, int to) {
  DrawItem(run, run.current, false);
  run.current = to;
  DrawItem(run, run.current, true);
}

void PageUp(Run& run) {
  if (!run.scrolling) {
    if (run.current > 1) JumpWithinPage(run, 1);
    return;
  }
  if (run.current > run.rows) {
    run.current -= run.rows;
    run.top = run.top > run.rows ? run.top - run.rows : 1;
  } else {
    run.current = 1;
    run.top = 1;
  }
  DrawPage(run);
}

void PageDown(Run& run) {
  if (!run.scrolling) {
    if (run.current < run.count) JumpWithinPage(run, run.count);
    return;
  }
  if (run.current + run.rows <= run.count) {
    run.current += run.rows;
    run.top = run.top + 2 * run.rows - 1 > run.count ? run.count - run.rows + 1 : run.top + run.rows;
  } else {
    run.current = run.count;
    run.top = run.count - run.rows + 1;
  }
  DrawPage(run);
}

// Handles one key of the table; true when it ends the run.
bool HandleKey(Run& run, uint8_t key) {
  switch (key) {
    case key::kEsc:
    case key::kRightButton:
      return PickListOptions.EscAllowed;
    case key::kDown:
    case key::kMouseDown:
      MoveDown(run, key);
      return false;
    case key::kUp:
    case key::kMouseUp:
      MoveUp(run, key);
      return false;
    case key::kHome:
      if (run.current != 1) {
        run.current = 1;
        run.top = 1;
        DrawPage(run);
      }
      return false;
    case key::kEnd:
      if (run.current != run.count) {
        run.current = run.count;
        run.top = run.count - run.rows + 1;
        DrawPage(run);
      }
      return false;
    case key::kPgUp:
      PageUp(run);
      return false;
    case key::kPgDn:
      PageDown(run);
      return false;
    default:
      return false;
  }
}

}  // namespace

void DoNothingHook(uint8_t& /*key*/, int /*index*/) {}

void PickListInit() {
  PickListOptionRecord& o = PickListOptions;
  o = PickListOptionRecord{};
  o.FrameX = 0;
  o.FrameY = 0;
  o.XIsLeft = true;
  o.Rows = 0;
  o.Width = 0;
  o.EscAllowed = true;
  o.FrameStyle = 1;
  if (IsColourScreen()) {
    o.FrameFg = 14;
    o.FrameBg = 1;
    o.ItemBg = 1;
    o.ItemFg = 7;
    o.HighFg = 15;
    o.HighBg = 4;
  } else {
    o.FrameFg = 15;
    o.FrameBg = 0;
    o.ItemBg = 0;
    o.ItemFg = 7;
    o.HighFg = 15;
    o.HighBg = 0;
  }
  o.LeftMark = 16;
  o.RightMark = 17;
  o.ToggleMark = 251;
  o.ToggleAllowed = true;
  o.EndKeys.Clear();
  o.EndKeys.Add(key::kEnter);
  o.ToggleKeys.Clear();
  o.ToggleKeys.Add(key::kSpace);
  o.Hook = DoNothingHook;

  LastKey = 0;
  Chosen = 0;
  for (bool& m : Marks) m = false;
}

void PickList(const void* items, int itemWidth, int count) {
  for (bool& m : Marks) m = false;
  LastKey = 0;
  Chosen = 0;
  if (items == nullptr || count < 1 || itemWidth < 1 || itemWidth > 255) return;

  Run run{};
  run.items = static_cast<const uint8_t*>(items);
  run.itemWidth = itemWidth;
  run.count = count > kMaxItems ? kMaxItems : count;
  run.current = 1;
  run.top = 1;
  if (!Layout(run)) return;
  DrawFrameAndInterior(run);
  DrawPage(run);

  const PickListOptionRecord& o = PickListOptions;
  for (;;) {
    uint8_t key = GetKey();
    const uint8_t got = key;
    if (o.Hook != nullptr) o.Hook(key, run.current);
    bool ends = false;
    if (TypedUpperHalf(got) && key == got) {
      // a typed letter such as ü: not the mouse move or extended key of its code
    } else if (o.EndKeys.Has(key)) {
      ends = true;
    } else if (key == 0) {
      // ignored
    } else if (o.ToggleKeys.Has(key) && o.ToggleAllowed) {
      Marks[run.current] = !Marks[run.current];
      DrawItem(run, run.current, true);
    } else {
      ends = HandleKey(run, key);
    }
    if (ends) {
      LastKey = key;
      Chosen = run.current;
      return;
    }
  }
}
