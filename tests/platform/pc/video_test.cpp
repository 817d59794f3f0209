// The video side of the in-memory PC: adapters and their probes, modes,
// fonts, video memory addressing and the cursor.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/pc.h"

namespace {

using pc::Adapter;

pc::Registers Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::VideoInterrupt(r);
  return r;
}

struct Probes {
  bool vgaState, vgaAddressing, egaInfo;
};

Probes Probe() {
  return {Call(0x1C00, 0, 0x0007).Al() == 0x1C, Call(0x1200, 0x0032).Al() == 0x12,
          Call(0x1200, 0x0010, 0xFFFF).cx != 0xFFFF};
}

void ResetTo(Adapter adapter, bool monochrome = false) {
  pc::MachineConfig c;
  c.adapter = adapter;
  c.monochrome = monochrome;
  pc::Reset(c);
}

struct AdapterCase {
  Adapter adapter;
  bool monochrome;
  uint8_t mode;
  Probes probes;
  int bigLines;  // after loading the 8x8 font
};

class AdapterTest : public testing::TestWithParam<AdapterCase> {};

std::string AdapterName(const testing::TestParamInfo<AdapterCase>& param) {
  static const char* const kNames[] = {"Mda", "Cga", "Ega", "Vga"};
  return std::string(kNames[static_cast<int>(param.param.adapter)]) + (param.param.monochrome ? "Mono" : "");
}

TEST_P(AdapterTest, ModeProbesAndEightByEightFont) {
  const AdapterCase& c = GetParam();
  ResetTo(c.adapter, c.monochrome);
  const pc::Registers mode = Call(0x0F00);
  EXPECT_EQ(mode.Al(), c.mode);
  EXPECT_EQ(mode.Ah(), 80);
  const Probes p = Probe();
  EXPECT_EQ(p.vgaState, c.probes.vgaState);
  EXPECT_EQ(p.vgaAddressing, c.probes.vgaAddressing);
  EXPECT_EQ(p.egaInfo, c.probes.egaInfo);
  EXPECT_EQ(pc::ScreenLines(), 25);

  Call(0x0080 | c.mode);  // the mode again, keeping the screen
  Call(0x1112);           // the 8x8 font
  EXPECT_EQ(pc::ScreenLines(), c.bigLines);
  Call(0x0080 | c.mode);
  EXPECT_EQ(pc::ScreenLines(), 25);
}

INSTANTIATE_TEST_SUITE_P(Adapters, AdapterTest,
                         testing::Values(AdapterCase{Adapter::Mda, false, 7, {false, false, false}, 25},
                                         AdapterCase{Adapter::Cga, false, 3, {false, false, false}, 25},
                                         AdapterCase{Adapter::Ega, false, 3, {false, false, true}, 43},
                                         AdapterCase{Adapter::Vga, false, 3, {true, true, true}, 50},
                                         AdapterCase{Adapter::Ega, true, 7, {false, false, true}, 43},
                                         AdapterCase{Adapter::Vga, true, 7, {true, true, true}, 50},
                                         // a CGA has no monochrome display
                                         AdapterCase{Adapter::Cga, true, 3, {false, false, false}, 25}),
                         AdapterName);

TEST(VideoTest, EgaInfoTellsMonochromeDisplay) {
  ResetTo(Adapter::Ega, true);
  EXPECT_EQ(Call(0x1200, 0x0010, 0xFFFF).bx >> 8, 1);
  ResetTo(Adapter::Ega);
  EXPECT_EQ(Call(0x1200, 0x0010, 0xFFFF).bx >> 8, 0);
}

TEST(VideoTest, NormalFontsGiveTwentyFiveLines) {
  ResetTo(Adapter::Vga);
  Call(0x1112);
  Call(0x1114);  // 8x16
  EXPECT_EQ(pc::ScreenLines(), 25);
  ResetTo(Adapter::Ega);
  Call(0x1112);
  Call(0x1111);  // 8x14
  EXPECT_EQ(pc::ScreenLines(), 25);
  Call(0x1112);
  Call(0x1114);  // no 8x16 font on an EGA: nothing changes
  EXPECT_EQ(pc::ScreenLines(), 43);
}

TEST(VideoTest, FontChangeKeepsCursorOnScreen) {
  ResetTo(Adapter::Vga);
  Call(0x1112);
  Call(0x0200, 0, 0, 0x3105);  // line 49, column 5 (0-based)
  Call(0x1114);
  const pc::Registers r = Call(0x0300);
  EXPECT_EQ(r.dx, 0x1805);
}

TEST(VideoTest, ModeSetClearsUnlessBitSevenAndResetsCursor) {
  ResetTo(Adapter::Vga);
  pc::Poke(0xB800, 0, 'A');
  pc::Poke(0xB800, 1, 0x1E);
  Call(0x0200, 0, 0, 0x0A0A);
  Call(0x0100, 0, 0x0E00);
  Call(0x0083);
  EXPECT_EQ(pc::CellChar(1, 1), 'A');
  EXPECT_EQ(pc::CellAttr(1, 1), 0x1E);
  EXPECT_EQ(Call(0x0300).dx, 0);
  EXPECT_EQ(Call(0x0300).cx, 0x0607);
  Call(0x0003);
  EXPECT_EQ(pc::CellChar(1, 1), ' ');
  EXPECT_EQ(pc::CellAttr(1, 1), 0x07);
}

TEST(VideoTest, ModeSetOfAnotherAdapterChangesNothing) {
  ResetTo(Adapter::Vga);
  pc::Poke(0xB800, 0, 'A');
  Call(0x0007);  // monochrome mode on a colour display
  EXPECT_EQ(Call(0x0F00).Al(), 3);
  EXPECT_EQ(pc::CellChar(1, 1), 'A');
  ResetTo(Adapter::Mda);
  Call(0x0003);
  EXPECT_EQ(Call(0x0F00).Al(), 7);
}

TEST(VideoTest, VideoMemoryLiesAtTheSegmentOfTheMode) {
  ResetTo(Adapter::Vga);
  pc::Poke(0xB800, static_cast<uint16_t>(2 * 160 + 4 * 2), 'x');  // column 5, line 3
  pc::Poke(0xB800, static_cast<uint16_t>(2 * 160 + 4 * 2 + 1), 0x4F);
  EXPECT_EQ(pc::CellChar(5, 3), 'x');
  EXPECT_EQ(pc::CellAttr(5, 3), 0x4F);
  // Line 50 is addressed with the same stride.
  pc::Poke(0xB800, 49 * 160 + 79 * 2, 'z');
  EXPECT_EQ(pc::CellChar(80, 50), 'z');
  EXPECT_EQ(pc::Peek(0xB800, 49 * 160 + 79 * 2), 'z');
  // The same place through another segment:offset pair.
  EXPECT_EQ(pc::Peek(0xB000, 0x8000 + 2 * 160 + 4 * 2), 'x');
  // Monochrome memory does not answer in a colour mode.
  pc::Poke(0xB000, 0, 'm');
  EXPECT_EQ(pc::Peek(0xB000, 0), 0xFF);
  EXPECT_EQ(pc::CellChar(1, 1), ' ');
}

// A run of cells stores what the same bytes poked one by one store, also
// where the run leaves the text memory or wraps at the segment's end.
TEST(VideoTest, ACellRunStoresWhatPokesOneByOneStore) {
  struct Case {
    uint16_t segment, offset;
  };
  const Case cases[] = {{0xB800, 0},      {0xB800, 160 * 3 + 6}, {0xB800, 0x8000 - 6}, {0xB800, 0xFFFC},
                        {0xB000, 0x7FFC}, {0xB000, 0x8000 - 4},  {0xB700, 0x0FFC}};
  const std::string text = "run of cells";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ResetTo(Adapter::Vga);
    pc::PokeCells(c.segment, c.offset, text, 0x1E);
    std::string byCells(pc::kVideoBytes, '\0');
    for (int i = 0; i < pc::kVideoBytes; ++i)
      byCells[i] = static_cast<char>(pc::Peek(0xB800, static_cast<uint16_t>(i)));
    ResetTo(Adapter::Vga);
    uint16_t at = c.offset;
    for (const char ch : text) {
      pc::Poke(c.segment, at, static_cast<uint8_t>(ch));
      pc::Poke(c.segment, static_cast<uint16_t>(at + 1), 0x1E);
      at = static_cast<uint16_t>(at + 2);
    }
    std::string byBytes(pc::kVideoBytes, '\0');
    for (int i = 0; i < pc::kVideoBytes; ++i)
      byBytes[i] = static_cast<char>(pc::Peek(0xB800, static_cast<uint16_t>(i)));
    EXPECT_EQ(byCells, byBytes);
  }
}

TEST(VideoTest, MonochromeMemoryAtB000) {
  ResetTo(Adapter::Mda);
  pc::Poke(0xB000, 0, 'M');
  pc::Poke(0xB800, 2, 'C');  // nothing there on a monochrome adapter
  EXPECT_EQ(pc::CellChar(1, 1), 'M');
  EXPECT_EQ(pc::CellChar(2, 1), ' ');
  EXPECT_EQ(pc::Peek(0xB800, 2), 0xFF);
}

TEST(VideoTest, CursorPositionAndShape) {
  ResetTo(Adapter::Vga);
  EXPECT_EQ(Call(0x0300).cx, 0x0607);  // the normal colour cursor
  Call(0x0200, 0, 0, 0x1827);
  Call(0x0100, 0, 0x0E00);  // start 14, end 0: hidden
  EXPECT_EQ(pc::M.cursorRow, 24);
  EXPECT_EQ(pc::M.cursorCol, 39);
  const pc::Registers r = Call(0x0300);
  EXPECT_EQ(r.dx, 0x1827);
  EXPECT_EQ(r.cx, 0x0E00);
  ResetTo(Adapter::Mda);
  EXPECT_EQ(Call(0x0300).cx, 0x0C0D);  // the normal monochrome cursor
}

TEST(VideoTest, CrtStatusShowsRetraceAtOnce) {
  ResetTo(Adapter::Cga);
  EXPECT_NE(pc::PortIn(pc::kCrtStatusPort) & 0x08, 0);
  ResetTo(Adapter::Mda);
  EXPECT_NE(pc::PortIn(0x3BA) & 0x08, 0);
  EXPECT_EQ(pc::PortIn(0x3DA), 0xFF);
}

TEST(VideoTest, ResetBlanksTheWholeMemoryInLightGrey) {
  ResetTo(Adapter::Vga);
  for (int line = 1; line <= 50; ++line)
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(pc::CellChar(col, line), ' ');
      ASSERT_EQ(pc::CellAttr(col, line), 0x07);
    }
}

}  // namespace
