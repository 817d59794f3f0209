// Text files: line ends, Ctrl-Z, long lines, appending.
#include "tests/platform/dos/dos_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class TextFileTest : public DosTest {};

TEST_F(TextFileTest, LinesEndAtCrCrLfOrLoneLfAndTheTextAtCtrlZ) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR alone", "one\rtwo\r", {"one", "two"}},
      {"LF alone", "one\ntwo\n", {"one", "two"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"last line without end", "one\r\ntwo", {"one", "two"}},
      {"empty file", "", {}},
      {"only a line end", "\r\n", {""}},
      {"Ctrl-Z ends the text", "one\r\ntwo\x1Athree\r\n", {"one", "two"}},
      {"Ctrl-Z after a line end", "one\r\n\x1A", {"one"}},
      {"Ctrl-Z at the start", "\x1Aone\r\n", {}},
      {"other control bytes are text", std::string("a\tb\0c\r\n", 7), {std::string("a\tb\0c", 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("LIST.TXT"), c.bytes);
    EXPECT_EQ(ReadLines("C:\\LIST.TXT"), c.lines);
  }
}

TEST_F(TextFileTest, ReadsAtMostMaxCharactersAndSkipsTheRestOfTheLine) {
  WriteFile(C("LIST.TXT"), std::string(100, 'x') + "\r\n" + "abcdef\n" + "12345\r\n" + "tail");
  EXPECT_EQ(ReadLines("C:\\LIST.TXT", 5), (Lines{"xxxxx", "abcde", "12345", "tail"}));
  EXPECT_EQ(ReadLines("C:\\LIST.TXT", 80), (Lines{std::string(80, 'x'), "abcdef", "12345", "tail"}));
}

TEST_F(TextFileTest, LongLineBeyondTheBufferIsSkippedWhole) {
  WriteFile(C("LIST.TXT"), std::string(10000, 'y') + "\r" + "\nnext\r\n");
  EXPECT_EQ(ReadLines("C:\\LIST.TXT"), (Lines{std::string(80, 'y'), "next"}));
}

TEST_F(TextFileTest, ReadingAtTheEndGivesAnEmptyLine) {
  WriteFile(C("LIST.TXT"), "one\x1Amore");
  dos::File f;
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\LIST.TXT"), dos::kOk);
  char buf[80];
  int len = -1;
  EXPECT_EQ(dos::TextReadLine(f, buf, 80, len), dos::kOk);
  EXPECT_EQ(len, 3);
  EXPECT_TRUE(dos::TextEof(f));
  EXPECT_EQ(dos::TextReadLine(f, buf, 80, len), dos::kOk);
  EXPECT_EQ(len, 0);
  EXPECT_TRUE(dos::TextEof(f));
  EXPECT_EQ(dos::Close(f), dos::kOk);
}

TEST_F(TextFileTest, WritesLinesWithCrLf) {
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\OUT.TXT"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "first"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, ""), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, std::string(5000, 'z')), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("OUT.TXT")), "first\r\n\r\n" + std::string(5000, 'z') + "\r\n");
}

TEST_F(TextFileTest, AppendCutsAtTheFirstCtrlZAmongTheLast128Bytes) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"no Ctrl-Z", "one\r\n", "one\r\nnew\r\n"},
      {"Ctrl-Z at the end", "one\r\n\x1A", "one\r\nnew\r\n"},
      {"first of several", "one\r\n\x1A\x1A\x1A", "one\r\nnew\r\n"},
      {"text after it goes too", "one\r\n\x1Atwo\r\n", "one\r\nnew\r\n"},
      {"Ctrl-Z the 128th byte from the end", "x\x1A" + std::string(127, 'c'), "x\r\nnew\r\n"},
      {"Ctrl-Z the 129th byte from the end stays", "x\x1A" + std::string(128, 'c'),
       "x\x1A" + std::string(128, 'c') + "\r\nnew\r\n"},
      {"empty file", "", "new\r\n"},
      {"a last line without its end gets one", "one\r\ntwo", "one\r\ntwo\r\nnew\r\n"},
      {"a Ctrl-Z right after the text", "one\x1A", "one\r\nnew\r\n"},
      {"a last line ended by CR alone", "one\r", "one\rnew\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("FILES.BBS"), c.before);
    dos::File f;
    ASSERT_EQ(dos::TextOpenAppend(f, "C:\\files.bbs"), dos::kOk);
    ASSERT_EQ(dos::TextWriteLine(f, "new"), dos::kOk);
    ASSERT_EQ(dos::Close(f), dos::kOk);
    EXPECT_EQ(ReadFile(C("FILES.BBS")), c.after);
  }
}

TEST_F(TextFileTest, AppendNeedsAnExistingWritableFile) {
  dos::File f;
  EXPECT_EQ(dos::TextOpenAppend(f, "C:\\NONE.BBS"), dos::kFileNotFound);
  WriteFile(C("RO.BBS"), "keep\x1A");
  chmod(C("RO.BBS").c_str(), 0444);
  EXPECT_EQ(dos::TextOpenAppend(f, "C:\\RO.BBS"), dos::kAccessDenied);
  EXPECT_EQ(ReadFile(C("RO.BBS")), "keep\x1A");
}

TEST_F(TextFileTest, OperationsOnTheWrongKindOfFileAreRefused) {
  WriteFile(C("IN.TXT"), "line\r\n");
  dos::File in;
  dos::File out;
  dos::File closed;
  ASSERT_EQ(dos::TextOpenRead(in, "C:\\IN.TXT"), dos::kOk);
  ASSERT_EQ(dos::TextCreate(out, "C:\\OUT.TXT"), dos::kOk);
  char buf[80];
  int len;
  EXPECT_EQ(dos::TextWriteLine(in, "x"), dos::kFileNotOpenForOutput);
  EXPECT_EQ(dos::TextReadLine(out, buf, 80, len), dos::kFileNotOpenForInput);
  EXPECT_EQ(dos::TextReadLine(closed, buf, 80, len), dos::kFileNotOpen);
  EXPECT_EQ(dos::TextWriteLine(closed, "x"), dos::kFileNotOpen);
  EXPECT_EQ(dos::Close(closed), dos::kFileNotOpen);
  EXPECT_EQ(dos::Close(in), dos::kOk);
  EXPECT_EQ(dos::Close(in), dos::kFileNotOpen);
  EXPECT_EQ(dos::Close(out), dos::kOk);
  EXPECT_EQ(ReadFile(C("IN.TXT")), "line\r\n");
}

}  // namespace
