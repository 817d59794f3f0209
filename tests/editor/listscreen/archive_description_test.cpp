// Tests of an archive's own description: its lines, its absence and why, and a description
// decoded whole before a cut in every archive format.
#include "editor/filelist/archive_description.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/archive_maker.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_archives.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  DescriptionLines lines;
  DescriptionTextLines(text, lines);
  std::vector<std::string> out;
  for (const auto& l : lines) out.emplace_back(l.View());
  return out;
}

// "Line 1" .. "Line n", each ended by CR LF.
std::string Numbered(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "Line " + std::to_string(i) + "\r\n";
  return s;
}
std::vector<std::string> NumberedLines(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("Line " + std::to_string(i));
  return v;
}

using L = std::vector<std::string>;

TEST(DescriptionTextTest, LinesAsTheAuthorWroteThem) {
  const std::string words = "The quick brown fox jumps over the lazy dog and then runs far away";  // 66
  struct Case {
    const char* what;
    std::string text;
    L lines;
  };
  const Case cases[] = {
      {"one line", "Great tool v1.0\r\n", {"Great tool v1.0"}},
      {"ten lines", Numbered(10), NumberedLines(10)},
      {"twelve lines", Numbered(12), NumberedLines(12)},
      {"LF alone, CR alone, no end", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"PC characters kept", "\xB0\xB1\xDB Caf\x82 \x9B\xFF\x80", {"\xB0\xB1\xDB Caf\x82 \x9B\xFF\x80"}},
      {"control characters become blanks",
       std::string("a\x01"
                   "b\x1B"
                   "c\x7F"
                   "d\0e",
                   9),
       {"a b c d e"}},
      {"Ctrl-Z ends the text",
       "first\r\nsecond\x1A"
       "third\r\nfourth\r\n",
       {"first", "second"}},
      {"tabs to multiples of 8",
       "a\tb\tc\r\n\tx\r\n1234567\t8",
       {"a       b       c", "        x", "1234567 8"}},
      {"a tab at a multiple of 8 gives 8 blanks", "12345678\tx", {"12345678        x"}},
      {"leading and trailing empty lines dropped, inner kept",
       "\r\n  \r\n\r\nTitle\r\n\r\n\r\nMore\r\n\r\n \r\n\x1A",
       {"Title", "", "", "More"}},
      {"the first line loses its leading blanks, others keep theirs",
       "   Centred   \r\n   indented  ",
       {"Centred", "   indented"}},
      {"exactly the room", std::string(47, 'x'), {std::string(47, 'x')}},
      {"broken at the last blank within the room",
       words,
       {"The quick brown fox jumps over the lazy dog and", "then runs far away"}},
      {"a blank right at the room",
       std::string(47, 'a') + " " + std::string(10, 'b'),
       {std::string(47, 'a'), std::string(10, 'b')}},
      {"no blank: cut at the room",
       std::string(100, 'z'),
       {std::string(47, 'z'), std::string(47, 'z'), std::string(6, 'z')}},
      {"blanks around the break go with it",
       "word " + std::string(40, 'w') + "      next",
       {"word " + std::string(40, 'w'), "next"}},
      {"a long continuation line goes on too",
       "Title\r\n" + words,
       {"Title", words.substr(0, 47), words.substr(48)}},
      {"nothing but blanks and line ends", " \r\n\t\r\n\x1A text", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.what;
}

class ArchiveDescriptionTest : public ::testing::Test {
 protected:
  bool Describe(const std::string& bytes, L& got) {
    WriteFile(dir / "UP.ZIP", bytes);
    DescriptionLines lines{Text<kDescriptionRoom>("stale")};
    reason = ReadArchiveDescription(dir / "UP.ZIP", lines).reason;
    got.clear();
    for (const auto& l : lines) got.emplace_back(l.View());
    return reason == archives::ArchiveReason::kFound;
  }
  TempDir dir;
  archives::ArchiveReason reason = archives::ArchiveReason::kFound;  // of the last Describe
};

TEST_F(ArchiveDescriptionTest, FromTheArchivesOwnDescription) {
  L got;
  EXPECT_TRUE(
      Describe(MakeArchive(ArchiveKind::Zip, {{"TOOL.EXE", "MZ"}, {"FILE_ID.DIZ", Numbered(12)}}), got));
  EXPECT_EQ(got, NumberedLines(12));
  EXPECT_TRUE(Describe(MakeArchive(ArchiveKind::SevenZip, {{"docs/Desc.Sdi", "From SDI\n\nLast\n"}}), got));
  EXPECT_EQ(got, (L{"From SDI", "", "Last"}));
}

TEST_F(ArchiveDescriptionTest, NothingWhenThereIsNoDescriptionAndTheReasonSaysWhy) {
  using R = archives::ArchiveReason;
  const std::string huge(kMaxDescriptionBytes + 1, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    R reason;
  };
  const Case cases[] = {
      {"no such member", MakeArchive(ArchiveKind::Zip, {{"TOOL.EXE", "MZ"}}), R::kNoMember},
      {"only blanks", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "\r\n\r\n   \x1A"}}), R::kEmptyMember},
      {"empty", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", ""}}), R::kEmptyMember},
      // No description is that long.
      {"too long", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", huge}}), R::kTooLong},
      {"too long, through tar.gz", MakeArchive(ArchiveKind::TarGzip, {{"FILE_ID.DIZ", huge}}), R::kTooLong},
      {"cut",
       MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", std::string(kMaxDescriptionBytes, 'a')}})
           .substr(0, 100),
       R::kDamaged},
      {"one gzip file", MakeArchive(ArchiveKind::GzipFile, {{"FILE_ID.DIZ", "My tool"}}), R::kSingleFile},
      {"not an archive", "not an archive", R::kNotArchive},
  };
  for (const Case& c : cases) {
    L got;
    EXPECT_FALSE(Describe(c.bytes, got)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what << ": " << archives::ArchiveReasonName(reason);
    EXPECT_TRUE(got.empty()) << c.what;
  }
  L got;
  EXPECT_TRUE(Describe(
      MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", std::string(kMaxDescriptionBytes, 'a')}}), got));
  EXPECT_EQ(got.size(),
            static_cast<size_t>((kMaxDescriptionBytes + kDescriptionRoom - 1) / kDescriptionRoom));
}

// Where the data of the tar member `name` ends in the tar, and where its
// header starts; 0 when there is no such member.
size_t TarDataEnd(const std::string& tar, const std::string& name, size_t& header) {
  for (size_t at = 0; at + 512 <= tar.size();) {
    const std::string field = tar.substr(at, 100);
    const size_t size = std::stoul(tar.substr(at + 124, 12), nullptr, 8);
    if (field.substr(0, field.find('\0')) == name) {
      header = at;
      return at + 512 + size;
    }
    at += 512 + (size + 511) / 512 * 512;
  }
  return 0;
}

// The tar compressed with the old Unix compress (.Z), which no program here
// writes: through libarchive's writer.
std::string CompressZ(const std::string& tar) {
  std::string out;
  archive* a = archive_write_new();
  archive_write_add_filter_compress(a);
  archive_write_set_format_raw(a);
  archive_write_set_bytes_in_last_block(a, 1);
  archive_write_open(
      a, &out, nullptr,
      [](archive*, void* to, const void* data, size_t n) -> la_ssize_t {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), n);
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  archive_entry* e = archive_entry_new();
  archive_entry_set_pathname(e, "x");
  archive_entry_set_filetype(e, AE_IFREG);
  archive_entry_set_size(e, static_cast<la_int64_t>(tar.size()));
  archive_write_header(a, e);
  archive_write_data(a, tar.data(), tar.size());
  archive_entry_free(e);
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

// The fewest bytes of the file at `path` from which `decoder` (a shell
// command from standard input to standard output) decodes `need` bytes.
size_t PrefixDecoding(const std::string& path, const std::string& decoder, size_t need) {
  size_t lo = 1, hi = ReadFile(path).size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    const std::string got = RunCommand("head -c " + std::to_string(mid) + " " + ShellQuote(path) + " | " +
                                       decoder + " 2>/dev/null | wc -c");
    if (std::stoul(got) >= need) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// A tar made by tar, compressed by each program, cut at the byte from which
// the DIZ decodes whole (as the format's own decoder tells), and one byte
// before it.
TEST_F(ArchiveDescriptionTest, ADizDecodedWholeBeforeACutGivesItsDescriptionInEveryFormat) {
  using R = archives::ArchiveReason;
  const std::string src = dir / "src";
  RunCommand("mkdir " + ShellQuote(src));
  // Noise on both sides, so the description lies inside the compressed
  // stream and well before its end.
  const std::string diz = "My tool 1.0\r\n" + CompressibleText(1500);
  WriteFile(src + "/TOOL.EXE", NoiseBytes(20000, 3));
  WriteFile(src + "/FILE_ID.DIZ", diz);
  WriteFile(src + "/BIG.DAT", NoiseBytes(200000, 4));
  const std::string tarPath = dir / "plain.tar";
  RunCommand("tar -cf " + ShellQuote(tarPath) + " -C " + ShellQuote(src) + " TOOL.EXE FILE_ID.DIZ BIG.DAT");
  const std::string tar = ReadFile(tarPath);
  size_t header = 0;
  const size_t end = TarDataEnd(tar, "FILE_ID.DIZ", header);
  ASSERT_GT(end, 0u);
  const L want = Lines(diz);
  struct Format {
    const char* name;
    const char* program;     // the program that compresses; empty: CompressZ
    const char* compress;    // its arguments, from standard input to standard output
    const char* decompress;  // the command that decodes it
  };
  const Format formats[] = {
      {"tar", "", "", "cat"},
      {"gzip", "gzip", "-c", "gzip -dc"},
      // Blocks of 100 KB: the description's block ends before the file does.
      {"bzip2", "bzip2", "-1 -c", "bzip2 -dc"},
      {"xz", "xz", "-c", "xz -dc"},
      {"lzma", "xz", "--format=lzma -c", "xz -dc --format=lzma"},
      {"lzip", "lzip", "-c", "xz -dc --format=lzip"},
      {"zstd", "zstd", "-q -c", "zstd -dcq"},
      {"lz4", "lz4", "-q -B4 -c", "lz4 -dcq"},
      {"compress", "", "", "gzip -dc"},
  };
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    const std::string packed = dir / "packed";
    if (std::strcmp(f.name, "tar") == 0) {
      WriteFile(packed, tar);
    } else if (f.program[0] == '\0') {
      WriteFile(packed, CompressZ(tar));
    } else if (!Installed(f.program)) {
      ADD_FAILURE() << f.program << " is not installed (scripts/install-deps.sh installs it)";
      continue;
    } else {
      RunCommand(std::string(f.program) + " " + f.compress + " < " + ShellQuote(tarPath) + " > " +
                 ShellQuote(packed));
    }
    const std::string bytes = ReadFile(packed);
    ASSERT_FALSE(bytes.empty());
    const size_t whole = PrefixDecoding(packed, f.decompress, end);
    // The header whole, the data not: the cut inside the description.
    const size_t inside = PrefixDecoding(packed, f.decompress, header + 512 + diz.size() / 2);
    ASSERT_LT(whole + 1000, bytes.size());
    struct Cut {
      size_t at;
      R reason;
    };
    std::vector<Cut> cuts = {{whole, R::kFound}, {whole + 1000, R::kFound}, {whole - 1, R::kDamaged}};
    if (inside < whole) cuts.push_back({inside, R::kDamaged});
    for (const Cut& c : cuts) {
      SCOPED_TRACE("cut at " + std::to_string(c.at) + " of " + std::to_string(bytes.size()));
      L got;
      EXPECT_EQ(Describe(bytes.substr(0, c.at), got), c.reason == R::kFound);
      EXPECT_EQ(reason, c.reason) << archives::ArchiveReasonName(reason);
      EXPECT_EQ(got, c.reason == R::kFound ? want : L{});
    }
  }
}

}  // namespace
