// The pick list's run: laying out and drawing the frame and items, keys and mouse, paging, marks.
#include "console/pick_list.h"

#include <algorithm>

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

namespace {

constexpr int kMaxItems = 255;
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;

// The working state of one run (a local of each run, so that a hook may
// start a run of its own).
struct Run {
  Console& console;
  const PickOptions& o;
  std::span<const std::string_view> items;
  std::array<bool, 256>& marks;
  int count;
  int current = 1;  // highlighted item
  int top = 1;      // item on the first row
  int rows = 0;
  int width = 0;  // W: the width every item text is shown in
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool scrolling = false;
};

std::string_view ItemText(const Run& run, int i) { return run.items[static_cast<size_t>(i - 1)]; }

void DrawItem(const Run& run, int i, bool highlighted) {
  const PickOptions& o = run.o;
  char line[80];  // the layout keeps width + 4 within the interior of an 80-column frame
  const int length = run.width + 4;
  line[0] = highlighted ? static_cast<char>(o.LeftMark) : ' ';
  line[1] = i <= kMaxItems && run.marks[static_cast<size_t>(i)] ? static_cast<char>(o.ToggleMark) : ' ';
  line[2] = ' ';
  const std::string_view text = ItemText(run, i);
  for (int k = 0; k < run.width; ++k) line[3 + k] = k < static_cast<int>(text.size()) ? text[k] : ' ';
  line[length - 1] = highlighted ? static_cast<char>(o.RightMark) : ' ';
  const uint8_t attr =
      highlighted ? HighlightAttribute(run.console, o.HighFg, o.HighBg) : ColourAttribute(o.ItemFg, o.ItemBg);
  const auto x = static_cast<uint8_t>(run.x1 + 1);
  const auto y = static_cast<uint8_t>(run.y1 + 1 + (i - run.top));
  PutTextAttr(run.console, x, y, attr, {line, static_cast<size_t>(length)});
  if (o.BoardItems)
    PutBoardText(run.console, static_cast<uint8_t>(x + 3), y, attr,
                 {line + 3, static_cast<size_t>(run.width)});
}

// One end of the right frame column: the arrow, or the frame's own piece.
void DrawIndicator(const Run& run, int line, bool arrow, char arrowChar) {
  const PickOptions& o = run.o;
  const auto x = static_cast<uint8_t>(run.x2);
  const auto y = static_cast<uint8_t>(line);
  if (arrow)
    PutTextAttr(run.console, x, y, ColourAttribute(o.FrameFg, o.FrameBg), {&arrowChar, 1});
  else
    DrawColumnLine(run.console, x, y, y, o.FrameFg, o.FrameBg, static_cast<uint8_t>(o.FrameStyle & 0xFF));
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
  const PickOptions& o = run.o;
  if (o.Width != 0) {
    run.width = o.Width;
  } else {
    // An item wider than any frame counts as 255 characters: the frame does
    // not fit either way.
    size_t longest = 0;
    for (int i = 1; i <= run.count; ++i) longest = std::max(longest, ItemText(run, i).size());
    run.width = static_cast<int>(std::min<size_t>(longest, 255)) + 1;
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

  const int lines = run.console.ScreenLineCount;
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
  const PickOptions& o = run.o;
  DrawFrame(run.console, static_cast<int16_t>(run.x1), static_cast<int16_t>(run.y1),
            static_cast<int16_t>(run.x2), static_cast<int16_t>(run.y2), o.FrameFg, o.FrameBg, o.FrameStyle);
  BlankRect(run.console, static_cast<int16_t>(run.x1 + 1), static_cast<int16_t>(run.y1 + 1),
            static_cast<int16_t>(run.x2 - 1), static_cast<int16_t>(run.y2 - 1), o.ItemFg, o.ItemBg);
}

void MoveDown(Run& run, Key key) {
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

void MoveUp(Run& run, Key key) {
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

// The start: the highlight on the item asked for, on its page as paging down
// from the first page reaches it (the last page is a full one).
void StartAt(Run& run, int item) {
  run.current = std::clamp(item, 1, run.count);
  run.top = (run.current - 1) / run.rows * run.rows + 1;
  if (run.top + run.rows - 1 > run.count) run.top = run.count - run.rows + 1;
}

// Handles one key of the table; true when it ends the run.
bool HandleKey(Run& run, Key key) {
  switch (key.Id()) {
    case key::kEsc.Id():
    case key::kRightButton.Id():
      return run.o.EscAllowed;
    case key::kDown.Id():
    case key::kMouseDown.Id():
      MoveDown(run, key);
      return false;
    case key::kUp.Id():
    case key::kMouseUp.Id():
      MoveUp(run, key);
      return false;
    case key::kHome.Id():
      if (run.current != 1) {
        run.current = 1;
        run.top = 1;
        DrawPage(run);
      }
      return false;
    case key::kEnd.Id():
      if (run.current != run.count) {
        run.current = run.count;
        run.top = run.count - run.rows + 1;
        DrawPage(run);
      }
      return false;
    case key::kPgUp.Id():
      PageUp(run);
      return false;
    case key::kPgDn.Id():
      PageDown(run);
      return false;
    default:
      return false;
  }
}

}  // namespace

PickOptions DefaultPickOptions(const Console& console) {
  PickOptions o;
  o.FrameX = 0;
  o.FrameY = 0;
  o.XIsLeft = true;
  o.Rows = 0;
  o.Width = 0;
  o.EscAllowed = true;
  o.FrameStyle = 1;
  if (IsColourScreen(console)) {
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
  o.EndKeys = {key::kEnter};
  o.ToggleKeys = {key::kSpace};
  return o;
}

void ShowPickList(Console& console, const PickOptions& options, std::span<const std::string_view> items) {
  if (items.empty()) return;
  PickResult unused;
  Run run{.console = console,
          .o = options,
          .items = items,
          .marks = unused.Marks,
          .count = items.size() > kMaxItems ? kMaxItems : static_cast<int>(items.size())};
  if (!Layout(run)) return;
  StartAt(run, options.StartItem);
  DrawFrameAndInterior(run);
  DrawPage(run);
}

PickResult PickList(Console& console, const PickOptions& options, std::span<const std::string_view> items) {
  PickResult result;
  if (items.empty()) return result;

  Run run{.console = console,
          .o = options,
          .items = items,
          .marks = result.Marks,
          .count =
              options.ToggleAllowed && items.size() > kMaxItems ? kMaxItems : static_cast<int>(items.size())};
  if (!Layout(run)) return result;
  StartAt(run, options.StartItem);
  DrawFrameAndInterior(run);
  DrawPage(run);

  const PickOptions& o = options;
  for (;;) {
    const Key got = GetKey(console);
    if (got == key::kResize) {  // the caller draws its screen anew and runs again
      result.LastKey = got;
      result.Chosen = run.current;
      return result;
    }
    Key key = got;
    if (o.Hook) o.Hook(key, run.current);
    bool ends = false;
    if (got.IsUpperHalfChar() && key == got) {
      // a typed letter such as ü: not the mouse move or extended key of its code
    } else if (o.EndKeys.Has(key)) {
      ends = true;
    } else if (key == key::kNone) {
      // ignored
    } else if (o.ToggleKeys.Has(key) && o.ToggleAllowed) {
      result.Marks[static_cast<size_t>(run.current)] = !result.Marks[static_cast<size_t>(run.current)];
      DrawItem(run, run.current, true);
    } else {
      ends = HandleKey(run, key);
    }
    if (ends) {
      result.LastKey = key;
      result.Chosen = run.current;
      return result;
    }
  }
}
