// Terminal byte sequences and the BIOS key bytes they give.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using term::DecodeInput;
using term::DecoderSetup;
using term::InputEvent;
using term::KeyFlavour;

// Decodes a whole read, the way the keyboard buffer receives it: a
// character as its byte, an extended key as 0 and its scan code.
std::vector<int> KeyBytes(const std::string& s, KeyFlavour flavour = KeyFlavour::Xterm) {
  std::vector<int> out;
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  int len = static_cast<int>(s.size());
  DecoderSetup setup;
  setup.flavour = flavour;
  while (len > 0) {
    InputEvent ev;
    const int n = DecodeInput(p, len, true, setup, ev);
    if (n <= 0) {
      ADD_FAILURE() << "no progress";
      break;
    }
    if (ev.kind == InputEvent::Kind::Char) out.push_back(ev.code);
    if (ev.kind == InputEvent::Kind::Scan) out.insert(out.end(), {0, ev.code});
    if (ev.kind == InputEvent::Kind::Mouse) out.push_back(-1);
    if (ev.kind == InputEvent::Kind::PasteBegin) out.push_back(-2);
    if (ev.kind == InputEvent::Kind::PasteEnd) out.push_back(-3);
    p += n;
    len -= n;
  }
  return out;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<int> keys;
  KeyFlavour flavour = KeyFlavour::Xterm;
};

std::string Esc(const std::string& s) { return "\x1b" + s; }
std::vector<int> Scan(int s) { return {0, s}; }

const KeyCase kKeyCases[] = {
    // Function keys
    {"F1", Esc("OP"), Scan(59)},
    {"F4", Esc("OS"), Scan(62)},
    {"F1Vt", Esc("[11~"), Scan(59)},
    {"F5", Esc("[15~"), Scan(63)},
    {"F6", Esc("[17~"), Scan(64)},
    {"F10", Esc("[21~"), Scan(68)},
    {"F11", Esc("[23~"), Scan(133)},
    {"F12", Esc("[24~"), Scan(134)},
    {"ShiftF1", Esc("[1;2P"), Scan(84)},
    {"ShiftF5", Esc("[15;2~"), Scan(88)},
    {"ShiftF10", Esc("[21;2~"), Scan(93)},
    {"ShiftF11", Esc("[23;2~"), Scan(135)},
    {"ShiftF12", Esc("[24;2~"), Scan(136)},
    {"CtrlF1", Esc("[1;5P"), Scan(94)},
    {"CtrlF10", Esc("[21;5~"), Scan(103)},
    {"CtrlF11", Esc("[23;5~"), Scan(137)},
    {"CtrlF12", Esc("[24;5~"), Scan(138)},
    {"AltF1", Esc("[1;3P"), Scan(104)},
    {"AltF10", Esc("[21;3~"), Scan(113)},
    {"AltF11", Esc("[23;3~"), Scan(139)},
    {"AltF12", Esc("[24;3~"), Scan(140)},
    {"CtrlShiftF1IsCtrl", Esc("[1;6P"), Scan(94)},
    {"CtrlAltF2IsAlt", Esc("[1;7Q"), Scan(105)},
    {"KonsoleShiftF1", Esc("O2P"), Scan(84)},
    {"KonsoleCtrlF2", Esc("O5Q"), Scan(95)},
    // Cursor keys
    {"Up", Esc("[A"), Scan(72)},
    {"Down", Esc("[B"), Scan(80)},
    {"Right", Esc("[C"), Scan(77)},
    {"Left", Esc("[D"), Scan(75)},
    {"UpApplication", Esc("OA"), Scan(72)},
    {"LeftApplication", Esc("OD"), Scan(75)},
    {"Home", Esc("[H"), Scan(71)},
    {"HomeVt", Esc("[1~"), Scan(71)},
    {"HomeApplication", Esc("OH"), Scan(71)},
    {"HomeRxvt", Esc("[7~"), Scan(71)},
    {"End", Esc("[F"), Scan(79)},
    {"EndVt", Esc("[4~"), Scan(79)},
    {"EndApplication", Esc("OF"), Scan(79)},
    {"EndRxvt", Esc("[8~"), Scan(79)},
    {"PgUp", Esc("[5~"), Scan(73)},
    {"PgDn", Esc("[6~"), Scan(81)},
    {"Ins", Esc("[2~"), Scan(82)},
    {"Del", Esc("[3~"), Scan(83)},
    {"CtrlLeft", Esc("[1;5D"), Scan(115)},
    {"CtrlRight", Esc("[1;5C"), Scan(116)},
    {"CtrlHome", Esc("[1;5H"), Scan(119)},
    {"CtrlEnd", Esc("[1;5F"), Scan(117)},
    {"CtrlPgUp", Esc("[5;5~"), Scan(132)},
    {"CtrlPgDn", Esc("[6;5~"), Scan(118)},
    {"ShiftUpIsUp", Esc("[1;2A"), Scan(72)},
    {"AltUp", Esc("[1;3A"), Scan(152)},
    {"AltUpAsEscPrefix", Esc(Esc("[A")), Scan(152)},
    {"AltF1AsEscPrefix", Esc(Esc("OP")), Scan(104)},
    {"CtrlUpEnhanced", Esc("[1;5A"), Scan(141)},
    {"CtrlDel", Esc("[3;5~"), Scan(147)},
    {"KeypadCentre", Esc("[E"), Scan(76)},
    {"ShiftTab", Esc("[Z"), Scan(15)},
    // Alt with characters
    {"AltQ", Esc("q"), Scan(16)},
    {"AltP", Esc("p"), Scan(25)},
    {"AltA", Esc("a"), Scan(30)},
    {"AltL", Esc("l"), Scan(38)},
    {"AltZ", Esc("z"), Scan(44)},
    {"AltM", Esc("m"), Scan(50)},
    {"AltShiftQ", Esc("Q"), Scan(16)},
    {"CtrlAltA", Esc("\x01"), Scan(30)},
    {"Alt1", Esc("1"), Scan(120)},
    {"Alt8", Esc("8"), Scan(127)},
    {"Alt9", Esc("9"), Scan(128)},
    {"Alt0", Esc("0"), Scan(129)},
    {"AltMinus", Esc("-"), Scan(130)},
    {"AltEquals", Esc("="), Scan(131)},
    {"AltBackspace", Esc("\x7f"), Scan(14)},
    {"AltEnter", Esc("\r"), Scan(28)},
    {"AltTab", Esc("\t"), Scan(165)},
    // Alt with a key the PC has no Alt form of: dropped whole, never Esc
    {"AltSpaceDropped", Esc(" "), {}},
    {"AltBangDropped", Esc("!"), {}},
    {"AltTildeDropped", Esc("~"), {}},
    {"AltCtrlAtDropped", Esc(std::string(1, '\0')), {}},
    {"AltEAcuteDropped", Esc("\xc3\xa9"), {}},
    {"AltEuroDropped", Esc("\xe2\x82\xac"), {}},
    // Plain keys and control characters: no signals, no flow control
    {"Letter", "a", {'a'}},
    {"CtrlA", "\x01", {1}},
    {"CtrlC", "\x03", {3}},
    {"CtrlQ", "\x11", {17}},
    {"CtrlS", "\x13", {19}},
    {"CtrlZ", "\x1a", {26}},
    {"CtrlBackslash", "\x1c", {28}},
    {"BackspaceDel", "\x7f", {8}},
    {"BackspaceBs", "\x08", {8}},
    {"Enter", "\r", {13}},
    {"Tab", "\t", {9}},
    {"CtrlAt", std::string(1, '\0'), Scan(3)},
    // Characters of other alphabets: CP437 or nothing
    {"EAcute", "\xc3\xa9", {0x82}},
    {"SharpS", "\xc3\x9f", {0xE1}},
    {"LightShade", "\xe2\x96\x91", {0xB0}},
    {"Pi", "\xcf\x80", {0xE3}},
    {"NoBreakSpace", "\xc2\xa0", {0xFF}},
    {"EuroDropped", "\xe2\x82\xac", {}},
    {"CyrillicDropped", "\xd0\xb6", {}},
    {"SmileyIsNotCtrlA", "\xe2\x98\xba", {}},
    {"EmojiDropped", "\xf0\x9f\x98\x80", {}},
    // Folded keyboard modes
    {"ModifyOtherKeysCtrlC", Esc("[27;5;99~"), {3}},
    {"KittyCtrlC", Esc("[99;5u"), {3}},
    {"KittyCtrlQ", Esc("[113;5u"), {17}},
    {"KittyAltA", Esc("[97;3u"), Scan(30)},
    {"KittyEnter", Esc("[13u"), {13}},
    {"KittyShiftTab", Esc("[9;2u"), Scan(15)},
    // Keypad in application mode
    {"KeypadEnter", Esc("OM"), {13}},
    {"KeypadZero", Esc("Op"), {'0'}},
    {"KeypadPlus", Esc("Ok"), {'+'}},
    // Linux console
    {"LinuxF1", Esc("[[A"), Scan(59), KeyFlavour::Linux},
    {"LinuxF5", Esc("[[E"), Scan(63), KeyFlavour::Linux},
    {"LinuxShiftF1", Esc("[25~"), Scan(84), KeyFlavour::Linux},
    {"LinuxShiftF3", Esc("[28~"), Scan(86), KeyFlavour::Linux},
    {"LinuxShiftF8", Esc("[34~"), Scan(91), KeyFlavour::Linux},
    {"LinuxKeypadCentre", Esc("[G"), Scan(76), KeyFlavour::Linux},
    // rxvt
    {"RxvtF1", Esc("[11~"), Scan(59), KeyFlavour::Rxvt},
    {"RxvtCtrlF1", Esc("[11^"), Scan(94), KeyFlavour::Rxvt},
    {"RxvtCtrlF12", Esc("[24^"), Scan(138), KeyFlavour::Rxvt},
    {"RxvtShiftF1", Esc("[11$"), Scan(84), KeyFlavour::Rxvt},
    {"RxvtShiftF11", Esc("[23$"), Scan(135), KeyFlavour::Rxvt},
    {"RxvtShiftF3", Esc("[25~"), Scan(86), KeyFlavour::Rxvt},
    {"RxvtShiftF10", Esc("[34~"), Scan(93), KeyFlavour::Rxvt},
    {"RxvtCtrlShiftF3IsCtrl", Esc("[25^"), Scan(96), KeyFlavour::Rxvt},
    {"RxvtShiftUp", Esc("[a"), Scan(72), KeyFlavour::Rxvt},
    {"RxvtCtrlLeft", Esc("Od"), Scan(115), KeyFlavour::Rxvt},
    {"RxvtCtrlRight", Esc("Oc"), Scan(116), KeyFlavour::Rxvt},
    {"RxvtCtrlHome", Esc("[7^"), Scan(119), KeyFlavour::Rxvt},
    {"RxvtCtrlEnd", Esc("[8^"), Scan(117), KeyFlavour::Rxvt},
    {"RxvtCtrlPgUp", Esc("[5^"), Scan(132), KeyFlavour::Rxvt},
    {"RxvtCtrlPgDn", Esc("[6^"), Scan(118), KeyFlavour::Rxvt},
    {"RxvtAltLeft", Esc(Esc("[D")), Scan(155), KeyFlavour::Rxvt},
};

class KeyDecoderTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTest, GivesTheBiosKeyBytes) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(KeyBytes(c.bytes, c.flavour), c.keys);
}

// A key's sequence is recognised as soon as its last byte is in, without the
// Esc pause, and never before.
TEST_P(KeyDecoderTest, IsCompleteExactlyAtItsLastByte) {
  const KeyCase& c = GetParam();
  const auto* p = reinterpret_cast<const uint8_t*>(c.bytes.data());
  const int len = static_cast<int>(c.bytes.size());
  DecoderSetup setup;
  setup.flavour = c.flavour;
  InputEvent ev;
  for (int k = 1; k < len; ++k)
    EXPECT_EQ(DecodeInput(p, k, false, setup, ev), 0) << "after " << k << " bytes";
  EXPECT_EQ(DecodeInput(p, len, false, setup, ev), len);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

// Sequences that need the pause to be told from a longer one.
TEST(KeyDecoderPause, LoneEscAndAltBracketAfterThePause) {
  DecoderSetup setup;
  InputEvent ev;
  const auto* esc = reinterpret_cast<const uint8_t*>("\x1b[");
  EXPECT_EQ(DecodeInput(esc, 1, false, setup, ev), 0);
  EXPECT_EQ(DecodeInput(esc, 2, false, setup, ev), 0);
  EXPECT_EQ(KeyBytes("\x1b"), std::vector<int>{27});
  EXPECT_EQ(KeyBytes("\x1b["), Scan(26));
  EXPECT_EQ(KeyBytes("\x1bO"), Scan(24));
  EXPECT_EQ(KeyBytes("\x1b\x1b"), (std::vector<int>{27, 27}));
  // Unfinished characters and sequences that never finish are dropped.
  EXPECT_EQ(KeyBytes("\xc3"), std::vector<int>{});
  EXPECT_EQ(KeyBytes("\x1b[1;5"), std::vector<int>{});
}

TEST(KeyDecoderStream, SeveralKeysInOneRead) {
  EXPECT_EQ(KeyBytes("ab\x1b[Ax\x1bOP\r"), (std::vector<int>{'a', 'b', 0, 72, 'x', 0, 59, 13}));
  // An Esc that came with a key is that key's Alt form; the keys around it
  // stay as they are.
  EXPECT_EQ(KeyBytes("a\x1b!b\x1b \x1b\rc"), (std::vector<int>{'a', 'b', 0, 28, 'c'}));
  EXPECT_EQ(KeyBytes("\x1b\x1b!"), (std::vector<int>{27}));  // Esc, then Alt-!
}

// A bracketed paste's marks (-2 begins, -3 ends) around what was pasted;
// with modifiers they are no marks.
TEST(KeyDecoderStream, BracketedPasteMarks) {
  EXPECT_EQ(KeyBytes("\x1b[200~x\r\x1b[201~"), (std::vector<int>{-2, 'x', 13, -3}));
  EXPECT_EQ(KeyBytes("\x1b[200;5~\x1b[201;2~"), std::vector<int>{});
}

TEST(KeyDecoderStream, UnknownAndMalformedSequencesAreSwallowed) {
  EXPECT_EQ(KeyBytes("\x1b[?1;2cA"), std::vector<int>{'A'});  // a device attributes reply
  EXPECT_EQ(KeyBytes("\x1b[I\x1b[O"), std::vector<int>{});    // focus in and out
  EXPECT_EQ(KeyBytes("\x1b[1\x03"), std::vector<int>{3});     // a control byte breaks a sequence
  EXPECT_EQ(KeyBytes("\x1b[" + std::string(60, '1') + "~z"), std::vector<int>{'z'});
  // Digits past the last parameter kept, after empty ones, are read as nothing.
  EXPECT_EQ(KeyBytes("\x1b[99" + std::string(8, ';') + std::string(20, '1') + "~z"), std::vector<int>{'z'});
  EXPECT_EQ(KeyBytes("\x80\xff"
                     "b"),
            std::vector<int>{'b'});  // stray bytes of no character
}

term::MouseReport Mouse(const std::string& s) {
  DecoderSetup setup;
  InputEvent ev;
  const int n =
      DecodeInput(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()), false, setup, ev);
  EXPECT_EQ(n, static_cast<int>(s.size()));
  EXPECT_EQ(ev.kind, InputEvent::Kind::Mouse);
  return ev.mouse;
}

TEST(MouseDecoder, SgrReports) {
  term::MouseReport m = Mouse("\x1b[<0;10;5M");
  EXPECT_EQ(m.col, 10);
  EXPECT_EQ(m.row, 5);
  EXPECT_EQ(m.button, 0);
  EXPECT_FALSE(m.release);
  EXPECT_FALSE(m.motion);
  m = Mouse("\x1b[<0;10;5m");
  EXPECT_EQ(m.button, 0);
  EXPECT_TRUE(m.release);
  m = Mouse("\x1b[<2;3;4M");
  EXPECT_EQ(m.button, 2);
  m = Mouse("\x1b[<32;11;5M");  // drag with the left button
  EXPECT_TRUE(m.motion);
  EXPECT_FALSE(m.release);
  EXPECT_EQ(m.col, 11);
  m = Mouse("\x1b[<35;300;120M");  // motion without a button, far out
  EXPECT_TRUE(m.motion);
  EXPECT_EQ(m.button, 3);
  EXPECT_FALSE(m.release);
  EXPECT_EQ(m.col, 300);
  EXPECT_EQ(m.row, 120);
  EXPECT_EQ(Mouse("\x1b[<64;1;1M").wheel, -1);
  EXPECT_EQ(Mouse("\x1b[<65;1;1M").wheel, 1);
  EXPECT_EQ(Mouse("\x1b[<16;1;1M").button, 0);  // Ctrl held: still the left button
}

TEST(MouseDecoder, X10Reports) {
  term::MouseReport m = Mouse("\x1b[M *%");  // left press at column 10, row 5
  EXPECT_EQ(m.button, 0);
  EXPECT_EQ(m.col, 10);
  EXPECT_EQ(m.row, 5);
  EXPECT_FALSE(m.release);
  m = Mouse("\x1b[M#*%");  // a release (of some button)
  EXPECT_TRUE(m.release);
  EXPECT_EQ(Mouse("\x1b[M`!!").wheel, -1);
  DecoderSetup setup;
  InputEvent ev;
  EXPECT_EQ(DecodeInput(reinterpret_cast<const uint8_t*>("\x1b[M *"), 5, false, setup, ev), 0);
}

TEST(KeyDecoderFlavour, FromTerm) {
  EXPECT_EQ(term::FlavourOfTerm("linux"), KeyFlavour::Linux);
  EXPECT_EQ(term::FlavourOfTerm("rxvt-unicode-256color"), KeyFlavour::Rxvt);
  EXPECT_EQ(term::FlavourOfTerm("xterm-256color"), KeyFlavour::Xterm);
  EXPECT_EQ(term::FlavourOfTerm("tmux-256color"), KeyFlavour::Xterm);
  EXPECT_EQ(term::FlavourOfTerm(nullptr), KeyFlavour::Xterm);
}

}  // namespace
