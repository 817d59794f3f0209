// Tests of reading a member from an archive: every kind, choosing the member, refusals and bombs.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/archives/archives.h"
#include "platform/dos/dos.h"
#include "tests/support/archive_maker.h"
#include "tests/support/drive_c.h"
#include "tests/support/tool_archives.h"

namespace {

// Builds archives in memory, puts their bytes on the test's C: drive and reads one wanted member
// back, comparing the status or reason and the bytes that arrive. These two names are what the
// reads look for, and their order is a preference: the first wins over the second wherever both
// can be reached. Read uses the overload that gives a status and a length, ReadWith the one that
// takes options and returns the whole result. Tests that clear toolDirs leave the reader no
// directory of outside archivers, so the outcome is that of the decoding done in the process
// itself.
constexpr std::string_view kNames[] = {"FILE_ID.DIZ", "DESC.SDI"};
// The default room for a member's bytes. A longer member is cut to it and still counts as read:
// 100 letters come back as 64 with status kOk.
constexpr int kMax = 64;

// Both helpers write to the same UP.ARC whatever the kind, so the extension says nothing and the
// reader has to go by content.
class ArchiveMemberTest : public DriveCTest {
 protected:
  // The status of reading from an archive of these bytes; the member's
  // bytes in `got`.
  uint16_t Read(const std::string& bytes, std::string& got, int max = kMax) {
    WriteFile(C("UP.ARC"), bytes);
    std::vector<char> out(static_cast<size_t>(max));
    // Starts at -1 so that a call leaving it unset is noticed: as a size_t it would be huge, and
    // the assign below would throw.
    int len = -1;
    const uint16_t status = archives::ReadArchiveMember("C:\\UP.ARC", kNames, 2, out.data(), max, len);
    // Assigned after a refusal too, so a test that reuses one string sees it become empty rather
    // than keep the bytes of an earlier read.
    got.assign(out.data(), static_cast<size_t>(len));
    return status;
  }
  // The same with options, and the whole result.
  archives::ArchiveRead ReadWith(const std::string& bytes, std::string& got,
                                 const archives::ArchiveReadOptions& options, int max = kMax) {
    WriteFile(C("UP.ARC"), bytes);
    std::vector<char> out(static_cast<size_t>(max));
    // This overload has no length parameter; the count comes back in the result as r.len.
    const archives::ArchiveRead r =
        archives::ReadArchiveMember("C:\\UP.ARC", kNames, 2, out.data(), max, options);
    got.assign(out.data(), static_cast<size_t>(r.len));
    return r;
  }
};

TEST_F(ArchiveMemberTest, ReadsTheMemberFromEveryKindByContent) {
  // The wanted member stands in the middle, so a reader has to get past 5000 bytes of another one
  // and stop before the third.
  const std::vector<ArchiveMember> members = {
      {"TOOL.EXE", std::string(5000, 'x')},
      {"FILE_ID.DIZ", "My tool\r\n"},
      {"README.TXT", "read me"},
  };
  const ArchiveKind kinds[] = {ArchiveKind::Zip,   ArchiveKind::ZipStored, ArchiveKind::SevenZip,
                               ArchiveKind::Tar,   ArchiveKind::TarGzip,   ArchiveKind::TarBzip2,
                               ArchiveKind::TarXz, ArchiveKind::TarZstd,   ArchiveKind::Lha,
                               ArchiveKind::Cab,   ArchiveKind::Rar,       ArchiveKind::TarLzip};
  for (ArchiveKind kind : kinds) {
    std::string got;
    // EXPECT lets the loop go on after a failure, and the printed number tells which kind it was.
    EXPECT_EQ(Read(MakeArchive(kind, members), got), dos::kOk) << static_cast<int>(kind);
    EXPECT_EQ(got, "My tool\r\n") << static_cast<int>(kind);
  }
}

// The order of choice is name first, then folder, then position. A deep FILE_ID.DIZ beats a
// DESC.SDI on top, a FILE_ID.DIZ on top beats a deeper one even if it comes later, and among deep
// ones the earliest wins.
TEST_F(ArchiveMemberTest, ChoosesByNameThenByFolder) {
  struct Case {
    const char* what;
    std::vector<ArchiveMember> members;
    uint16_t status;
    std::string got;
  };
  // Where two members compete, the loser mostly stands first, so taking the first match would give
  // the wrong text: for "A/FILE_ID.DIZ" before "FILE_ID.DIZ" it would be "deep" instead of "top".
  const Case cases[] = {
      {"any letter case", {{"file_id.diz", "lower"}}, dos::kOk, "lower"},
      {"the first name before the second", {{"DESC.SDI", "sdi"}, {"FILE_ID.DIZ", "diz"}}, dos::kOk, "diz"},
      {"the second name alone", {{"X.TXT", "x"}, {"desc.sdi", "sdi"}}, dos::kOk, "sdi"},
      {"top folder before a deeper one",
       {{"A/FILE_ID.DIZ", "deep"}, {"FILE_ID.DIZ", "top"}},
       dos::kOk,
       "top"},
      {"the first deep one when none is on top",
       {{"A/B/FILE_ID.DIZ", "first"}, {"C/FILE_ID.DIZ", "second"}},
       dos::kOk,
       "first"},
      {"a deep first name before a top second one",
       {{"DESC.SDI", "sdi"}, {"X/FILE_ID.DIZ", "diz"}},
       dos::kOk,
       "diz"},
      {"\"./\" is the top folder", {{"A/FILE_ID.DIZ", "deep"}, {"./FILE_ID.DIZ", "top"}}, dos::kOk, "top"},
      {"a folder of that name is no member",
       {{"FILE_ID.DIZ/", ""}, {"FILE_ID.DIZ/X", "x"}},
       dos::kFileNotFound,
       ""},
      {"a name that only ends like it", {{"MYFILE_ID.DIZ", "no"}}, dos::kFileNotFound, ""},
      {"no such member", {{"TOOL.EXE", "MZ"}}, dos::kFileNotFound, ""},
      {"an empty member", {{"FILE_ID.DIZ", ""}}, dos::kOk, ""},
      {"only the first bytes of a longer one",
       {{"FILE_ID.DIZ", std::string(100, 'a')}},
       dos::kOk,
       std::string(kMax, 'a')},
  };
  for (const Case& c : cases) {
    // A ZIP can be searched by seeking, while a gzipped tar has to be decoded from front to back.
    // The choice must come out the same both ways.
    for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::TarGzip}) {
      std::string got;
      EXPECT_EQ(Read(MakeArchive(kind, c.members), got), c.status) << c.what;
      EXPECT_EQ(got, c.got) << c.what;
    }
  }
}

TEST_F(ArchiveMemberTest, RefusesWhatIsNoArchive) {
  const std::string gif = "GIF89a\x80\x02\xE0\x01\xF7" + std::string(40, '\0');
  // The samples are an empty file, text that starts with the wanted name, a picture's header and a
  // run of 0xFF. Their sizes differ (0, 25, 51 and 3000), so the size printed on failure
  // identifies the sample.
  for (const std::string& bytes :
       {std::string(), std::string("FILE_ID.DIZ\r\nplain text\r\n"), gif, std::string(3000, '\xFF')}) {
    std::string got;
    EXPECT_EQ(Read(bytes, got), dos::kDiskReadError) << bytes.size();
    EXPECT_EQ(got, "");
  }
}

TEST_F(ArchiveMemberTest, RefusesAnArchiveTruncatedBeforeTheMemberIsWhole) {
  // Letters that hardly compress, so the middle of every archive lies in them.
  std::string text(8000, ' ');
  // A fixed seed gives the same text on each run, and the unsigned arithmetic wraps without harm.
  // The first step gives 1103527590, whose remainder by 26 is 22, so the text starts with 'w'.
  unsigned seed = 1;
  for (char& c : text) c = static_cast<char>('a' + (seed = seed * 1103515245 + 12345) % 26);
  const std::vector<ArchiveMember> members = {{"TOOL.EXE", "MZ"}, {"FILE_ID.DIZ", text}};
  for (ArchiveKind kind :
       {ArchiveKind::Zip, ArchiveKind::ZipStored, ArchiveKind::SevenZip, ArchiveKind::Tar,
        ArchiveKind::TarGzip, ArchiveKind::TarXz, ArchiveKind::Lha, ArchiveKind::Cab, ArchiveKind::Rar}) {
    const std::string whole = MakeArchive(kind, members);
    std::string got;
    // The uncut archive must read correctly first, or a later refusal would say nothing about the
    // cut. The limit of 65536 exceeds the 8000 letters; with kMax the read could be satisfied by
    // the first 64 bytes and not need the part cut off.
    ASSERT_EQ(Read(whole, got, 65536), dos::kOk);
    ASSERT_EQ(got, text);
    // Half the archive ends inside the letters; ten bytes end before the member's data has begun.
    for (size_t keep : {whole.size() / 2, size_t{10}}) {
      EXPECT_EQ(Read(whole.substr(0, keep), got, 65536), dos::kDiskReadError)
          << static_cast<int>(kind) << " " << keep;
      EXPECT_EQ(got, "");
    }
  }
}

TEST_F(ArchiveMemberTest, RefusesAnEncryptedMember) {
  const std::string zip = MakeEncryptedZip({{"FILE_ID.DIZ", "secret text"}});
  // An empty string means no encrypted archive could be made. The skip leaves the test here, so
  // the read below does not run on an empty file.
  if (zip.empty()) GTEST_SKIP() << "this libarchive cannot encrypt";
  std::string got;
  EXPECT_EQ(Read(zip, got), dos::kDiskReadError);
}

// A tar header whose size field claims `octal` bytes, its checksum mended.
std::string WithClaimedSize(std::string tar, const char* octal) {
  std::string field = octal;
  // The size field is 12 bytes at offset 124. Eleven octal digits fill it up to one closing NUL,
  // and shorter text is padded with NULs, so the header keeps its length.
  field.resize(12, '\0');
  tar.replace(124, 12, field);
  // A tar checksum is the sum of the 512 header bytes with its own 8 bytes counted as spaces, so
  // they have to be blanked before summing.
  tar.replace(148, 8, "        ");
  unsigned sum = 0;
  for (int i = 0; i < 512; ++i) sum += static_cast<unsigned char>(tar[static_cast<size_t>(i)]);
  char check[8];
  // Six octal digits are enough: 512 bytes of 255 give 130560, which is 377000 in octal. The
  // digits and a NUL take seven bytes, and the eighth keeps the space written above.
  std::snprintf(check, sizeof check, "%06o", sum);
  tar.replace(148, 7, std::string(check, 6) + '\0');
  return tar;
}

TEST_F(ArchiveMemberTest, RefusesBombsInBoundedWork) {
  std::string got;
  // A member that claims 8 GB and ends with the file.
  const std::string claims =
      WithClaimedSize(MakeArchive(ArchiveKind::Tar, {{"FILE_ID.DIZ", "tiny"}}), "77777777777");
  EXPECT_EQ(Read(claims, got), dos::kOk);  // the first bytes only
  // Eleven sevens in octal are 8589934591 bytes, one less than 8 GiB. The four letters of "tiny"
  // and the padding of their 512-byte block are enough to fill the 64 bytes asked for.
  EXPECT_EQ(got.size(), static_cast<size_t>(kMax));
  // The same claim one folder down. A FILE_ID.DIZ in the top folder could still follow and would
  // win, so the reader cannot settle for this one yet.
  const std::string deep =
      WithClaimedSize(MakeArchive(ArchiveKind::Tar, {{"A/FILE_ID.DIZ", "tiny"}}), "77777777777");
  EXPECT_EQ(Read(deep, got), dos::kDiskReadError);  // the scan goes on past it, into the missing rest

  // 300 MB of zeros to decode before the member: more than a reader passes.
  const std::string big =
      MakeArchiveAfterLargeMember(ArchiveKind::TarGzip, 300LL << 20, {{"FILE_ID.DIZ", "after"}});
  // The file stays under 2 MiB while it decodes to over 300 MiB, so the refusal below cannot come
  // from the size of the file.
  ASSERT_LT(big.size(), 2u << 20);
  EXPECT_EQ(Read(big, got), dos::kDiskReadError);
  // A smaller one is decoded and passed.
  const std::string small =
      MakeArchiveAfterLargeMember(ArchiveKind::TarGzip, 3LL << 20, {{"FILE_ID.DIZ", "after"}});
  EXPECT_EQ(Read(small, got), dos::kOk);
  EXPECT_EQ(got, "after");
  // A ZIP stores the sizes: the big member is passed by a seek, not decoded.
  const std::string zip =
      MakeArchiveAfterLargeMember(ArchiveKind::Zip, 300LL << 20, {{"FILE_ID.DIZ", "after"}});
  EXPECT_EQ(Read(zip, got), dos::kOk);
  EXPECT_EQ(got, "after");
}

TEST_F(ArchiveMemberTest, StatusesOfTheFileItself) {
  char out[kMax];
  // Set to -1 so that the 0 expected after the missing file proves the call wrote it.
  int len = -1;
  EXPECT_EQ(archives::ReadArchiveMember("C:\\NONE.ZIP", kNames, 2, out, kMax, len), dos::kFileNotFound);
  EXPECT_EQ(len, 0);
  // A directory with an archive's name: it exists, so the answer is kAccessDenied and not
  // kFileNotFound.
  MakeDirs(C("DIR.ZIP"));
  EXPECT_EQ(archives::ReadArchiveMember("C:\\DIR.ZIP", kNames, 2, out, kMax, len), dos::kAccessDenied);
}

}  // namespace

namespace {

TEST_F(ArchiveMemberTest, AMemberReadWholeIsUsedWhateverFollowsIt) {
  // Long enough that the compressed streams have delivered the members
  // before it in blocks of their own before the cut.
  const std::string noise = NoiseBytes(600000, 9);
  struct Case {
    const char* what;
    std::vector<ArchiveMember> members;
    std::string got;
  };
  const Case cases[] = {
      {"the description, then a member cut short",
       {{"TOOL.EXE", "MZ"}, {"FILE_ID.DIZ", "My tool\r\n"}, {"BIG.DAT", noise}},
       "My tool\r\n"},
      {"the second name read whole, the first one never reached",
       {{"DESC.SDI", "sdi"}, {"BIG.DAT", noise}, {"FILE_ID.DIZ", "diz"}},
       "sdi"},
  };
  for (const Case& c : cases) {
    for (ArchiveKind kind :
         {ArchiveKind::Zip, ArchiveKind::ZipStored, ArchiveKind::Tar, ArchiveKind::TarGzip,
          ArchiveKind::TarXz, ArchiveKind::TarZstd, ArchiveKind::Lha, ArchiveKind::Cab, ArchiveKind::Rar}) {
      const std::string whole = MakeArchive(kind, c.members);
      std::string got;
      archives::ArchiveReadOptions inProcess;
      // With no tool directories an installed archiver cannot step in and hide a failure of the
      // built-in reading.
      inProcess.toolDirs = {};
      // The noise takes up about 600000 bytes in the archive, so dropping the last 100000 cuts
      // inside BIG.DAT. In the second case FILE_ID.DIZ, which stands after it, is lost as well,
      // and DESC.SDI has to do.
      const archives::ArchiveRead r = ReadWith(whole.substr(0, whole.size() - 100000), got, inProcess);
      EXPECT_EQ(r.reason, archives::ArchiveReason::kFound)
          << c.what << ", kind " << static_cast<int>(kind) << ": " << archives::ArchiveReasonName(r.reason);
      EXPECT_EQ(got, c.got) << c.what << ", kind " << static_cast<int>(kind);
    }
  }
}

TEST_F(ArchiveMemberTest, AnLhaWithoutItsEndMarkStillGivesItsLastMember) {
  const std::string lha = MakeArchive(ArchiveKind::Lha, {{"TOOL.EXE", "MZ"}, {"FILE_ID.DIZ", "last one"}});
  // The mark is a single zero byte. Checking it here makes sure that the first cut below removes
  // the mark and none of the member's data.
  ASSERT_EQ(lha.back(), '\0');
  std::string got;
  EXPECT_EQ(Read(lha.substr(0, lha.size() - 1), got), dos::kOk);
  EXPECT_EQ(got, "last one");
  // Its data cut by one byte more, the member is not whole: its CRC fails.
  EXPECT_EQ(Read(lha.substr(0, lha.size() - 2), got), dos::kDiskReadError);
}

TEST_F(ArchiveMemberTest, SaysWhyNoMemberCame) {
  struct Case {
    const char* what;
    std::string bytes;
    archives::ArchiveReason reason;
    const char* kind;
  };
  // Compressed to far less than its 3000 letters, yet still cut by halving the file: the ZIP's
  // kind is recognised from what is left, but the member is not whole.
  const std::string zip = MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", std::string(3000, 'd')}});
  const std::string encrypted = MakeEncryptedZip({{"FILE_ID.DIZ", "secret text"}});
  std::vector<Case> cases = {
      {"a picture", "GIF89a\x80\x02\xE0\x01\xF7" + std::string(40, '\0'),
       archives::ArchiveReason::kNotArchive, ""},
      {"text", "FILE_ID.DIZ\r\nplain text\r\n", archives::ArchiveReason::kNotArchive, ""},
      {"no such member", MakeArchive(ArchiveKind::Zip, {{"TOOL.EXE", "MZ"}}),
       archives::ArchiveReason::kNoMember, "ZIP"},
      {"cut in the member", zip.substr(0, zip.size() / 2), archives::ArchiveReason::kDamaged, "ZIP"},
      {"an HA archive", std::string("HA\x01\x00\x21", 5) + std::string(60, '\0'),
       archives::ArchiveReason::kNoTool, "HA"},
  };
  // Added where encryption is available; otherwise the other cases still run, where a skip would
  // drop them too.
  if (!encrypted.empty())
    cases.push_back({"encrypted", encrypted, archives::ArchiveReason::kEncrypted, "ZIP"});
  archives::ArchiveReadOptions noTools;
  noTools.toolDirs = {};
  for (const Case& c : cases) {
    std::string got;
    const archives::ArchiveRead r = ReadWith(c.bytes, got, noTools);
    EXPECT_EQ(r.reason, c.reason) << c.what << ": " << archives::ArchiveReasonName(r.reason);
    // The kind is named as soon as the content is recognised, even if nothing can be read: "HA"
    // comes with kNoTool, while a picture or plain text gives an empty string.
    EXPECT_STREQ(r.kind, c.kind) << c.what;
    // The status is coarser than the reason. A sound archive without the member is kFileNotFound;
    // the other reasons in this table share kDiskReadError.
    EXPECT_EQ(r.status,
              c.reason == archives::ArchiveReason::kNoMember ? dos::kFileNotFound : dos::kDiskReadError)
        << c.what;
    EXPECT_EQ(got, "") << c.what;
  }
}

}  // namespace

namespace {

// The bytes as one gzip member.
std::string GzipOf(const std::string& bytes) { return MakeArchive(ArchiveKind::GzipFile, {{"x", bytes}}); }

TEST_F(ArchiveMemberTest, AStreamDecodedHereIsCheckedWhereItEnds) {
  using R = archives::ArchiveReason;
  // Without a description the reader has to go on to the end of the stream, which is where a wrong
  // trailer shows.
  const std::string noDiz = MakeArchive(ArchiveKind::Tar, {{"TOOL.EXE", NoiseBytes(3000, 5)}});
  const std::string withDiz =
      MakeArchive(ArchiveKind::Tar, {{"TOOL.EXE", NoiseBytes(3000, 5)}, {"FILE_ID.DIZ", "My tool\r\n"}});
  // gzip's trailer: the CRC-32 of the data, then its length.
  std::string badCrc = GzipOf(noDiz);
  // The trailer is 8 bytes, so size - 8 is the first byte of the CRC and size - 4, below, the
  // first of the length. One flipped bit makes the value wrong and leaves the compressed data
  // intact.
  badCrc[badCrc.size() - 8] ^= 0x01;
  std::string badLength = GzipOf(noDiz);
  badLength[badLength.size() - 4] ^= 0x01;
  const std::string tarXz = MakeArchive(ArchiveKind::TarXz, {{"TOOL.EXE", NoiseBytes(3000, 5)}});
  std::string xzDamaged = tarXz;
  xzDamaged[xzDamaged.size() / 2] ^= 0x40;
  // The tar split at a member's start into two gzip members, one after the
  // other, as `cat a.gz b.gz` makes.
  const size_t split = 512 + 3072;
  // A tar header has "ustar" at offset 257, so this confirms that the split falls on a header.
  ASSERT_EQ(withDiz.substr(split + 257, 5), "ustar");
  struct Case {
    const char* what;
    std::string bytes;
    R reason;
  };
  const Case cases[] = {
      {"whole, no description", GzipOf(noDiz), R::kNoMember},
      {"its CRC wrong", badCrc, R::kDamaged},
      {"its length wrong", badLength, R::kDamaged},
      {"cut in its trailer, after the tar's end", GzipOf(noDiz).substr(0, GzipOf(noDiz).size() - 3),
       R::kDamaged},
      {"xz damaged inside", xzDamaged, R::kDamaged},
      {"xz whole", tarXz, R::kNoMember},
      {"two gzip members", GzipOf(withDiz.substr(0, split)) + GzipOf(withDiz.substr(split)), R::kFound},
      {"one member, then bytes that are none", GzipOf(withDiz) + std::string(100, '\0'), R::kFound},
  };
  archives::ArchiveReadOptions inProcess;
  inProcess.toolDirs = {};
  for (const Case& c : cases) {
    std::string got;
    const archives::ArchiveRead r = ReadWith(c.bytes, got, inProcess);
    EXPECT_EQ(r.reason, c.reason) << c.what << ": " << archives::ArchiveReasonName(r.reason);
    // Bytes may come back with kFound alone; a stream found damaged at its end must not hand over
    // what was decoded before.
    EXPECT_EQ(got, c.reason == R::kFound ? "My tool\r\n" : "") << c.what;
  }
}

}  // namespace
