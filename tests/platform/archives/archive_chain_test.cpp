// The chain of readers of each kind: a reader that fails, crashes or cannot
// decode passes the archive to the next one; the real PKZIP 1.x archives of
// an old file area; self-extractors and volume sets.
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/archives/archives.h"
#include "tests/platform/archives/tool_fixture.h"
#include "tests/support/archive_maker.h"
#include "tests/support/process.h"
#include "tests/support/tool_archives.h"

namespace {

using R = archives::ArchiveReason;

class ArchiveChainTest : public ArchiveToolTest {
 protected:
  // Every archiver the chains use, as installed.
  std::vector<std::string> All() { return Only({"unzip", "7z", "arj", "nomarch", "arc", "unar", "lsar"}); }
};

// How a fake archiver goes wrong.
enum class Fault { kFails, kCrashes, kListsThenCrashes };

// A script named like the archiver `program` that goes wrong so; one that
// lists passes its listing (`listArg` first) to the real program.
std::pair<const char*, std::string> Faulty(const char* program, Fault fault, const char* listArg = "") {
  switch (fault) {
    case Fault::kFails:
      return {program, "exit 2"};
    case Fault::kCrashes:
      return {program, "kill -SEGV $$"};
    case Fault::kListsThenCrashes:
      return {program, std::string("if [ \"$1\" = '") + listArg + "' ]; then exec " + PathOf(program) +
                           " \"$@\"; fi\nkill -SEGV $$"};
  }
  return {program, ""};
}

TEST_F(ArchiveChainTest, EachReaderPassesWhatItCannotReadToTheNext) {
  struct Case {
    const char* what;
    ToolArchive kind;
    std::vector<std::pair<const char*, std::string>> fakes;
    R reason;
    const char* tool;  // the one that read it
  };
  const Case cases[] = {
      {"libarchive lacks Deflate64: unzip", ToolArchive::ZipDeflate64, {}, R::kFound, "unzip"},
      {"unzip crashes: 7z", ToolArchive::ZipDeflate64, {Faulty("unzip", Fault::kCrashes)}, R::kFound, "7z"},
      {"unzip fails, 7z lists then crashes: unar",
       ToolArchive::ZipDeflate64,
       {Faulty("unzip", Fault::kFails), Faulty("7z", Fault::kListsThenCrashes, "l")},
       R::kFound,
       "unar"},
      {"libarchive lacks ARM64: 7z", ToolArchive::SevenZipArm64, {}, R::kFound, "7z"},
      {"arj first", ToolArchive::ArjMethod4, {}, R::kFound, "arj"},
      {"arj crashes: 7z", ToolArchive::ArjMethod4, {Faulty("arj", Fault::kCrashes)}, R::kFound, "7z"},
      {"arj lists then crashes, 7z fails: unar",
       ToolArchive::ArjMethod4,
       {Faulty("arj", Fault::kListsThenCrashes, "v"), Faulty("7z", Fault::kFails)},
       R::kFound,
       "unar"},
      {"nomarch first", ToolArchive::Arc, {}, R::kFound, "nomarch"},
      {"nomarch crashes: arc", ToolArchive::Arc, {Faulty("nomarch", Fault::kCrashes)}, R::kFound, "arc"},
      {"nomarch fails, arc lists then crashes: unar",
       ToolArchive::Arc,
       {Faulty("nomarch", Fault::kFails), Faulty("arc", Fault::kListsThenCrashes, "v")},
       R::kFound,
       "unar"},
      {"every reader fails: damaged",
       ToolArchive::ArjMethod4,
       {Faulty("arj", Fault::kCrashes), Faulty("7z", Fault::kFails), Faulty("lsar", Fault::kFails)},
       R::kDamaged,
       nullptr},
  };
  for (const char* p : {"unzip", "7z", "arj", "nomarch", "arc", "unar", "lsar"}) NEED(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string archive = MakeToolArchive(c.kind, Members());
    ASSERT_FALSE(archive.empty());
    // The fakes come first, so they stand for the real ones of their names.
    std::vector<std::string> dirs;
    for (const auto& fake : c.fakes) dirs.push_back(Fakes({fake})[0]);
    for (const std::string& d : All()) dirs.push_back(d);
    std::string got;
    const archives::ArchiveRead r = Read(archive, got, Options(dirs));
    EXPECT_EQ(r.reason, c.reason) << archives::ArchiveReasonName(r.reason);
    if (c.reason == R::kFound) {
      EXPECT_EQ(got, Diz());
      EXPECT_STREQ(r.tool, c.tool);
    } else {
      EXPECT_EQ(got, "");
    }
  }
}

// The corpus lies in data/ beside this file.
std::filesystem::path DataDir() {
  const char* root = std::getenv("ZUB_SOURCE_DIR");
  return (root != nullptr ? std::filesystem::path(root) / "tests/platform/archives"
                          : std::filesystem::path(__FILE__).parent_path()) /
         "data";
}

TEST_F(ArchiveChainTest, ImplodedAndShrunkZipsOfPkzip1GiveTheirDizWithUnarOrWithout) {
  for (const char* p : {"unzip", "7z", "unar", "lsar"}) NEED(p);
  struct Corpus {
    const char* name;
    size_t size;
    const char* start;
  };
  const Corpus corpus[] = {
      {"I001.ZIP", 8126, "\r\n                                  MFD12.NEW"},
      {"I013.ZIP", 1655, "NOTE:"},
      {"I017.ZIP", 161, "TNPORT - TelNet Interface for DOS"},
  };
  struct Readers {
    const char* what;
    std::vector<const char*> programs;
    const char* tool;
  };
  const Readers readers[] = {
      {"every archiver", {"unzip", "7z", "unar", "lsar"}, "unzip"},
      {"unar hidden", {"unzip", "7z"}, "unzip"},
      {"unzip hidden", {"7z", "unar", "lsar"}, "7z"},
  };
  for (const Corpus& c : corpus) {
    const std::string bytes = ReadFile((DataDir() / c.name).string());
    ASSERT_FALSE(bytes.empty()) << c.name;
    for (const Readers& set : readers) {
      SCOPED_TRACE(std::string(c.name) + ", " + set.what);
      std::vector<std::string> dirs;
      for (const char* p : set.programs) dirs.push_back(Only({p})[0]);
      std::string got;
      const archives::ArchiveRead r = Read(bytes, got, Options(dirs), "UP.ZIP");
      EXPECT_EQ(r.reason, R::kFound) << archives::ArchiveReasonName(r.reason);
      EXPECT_EQ(got.size(), c.size);
      EXPECT_EQ(got.substr(0, std::string(c.start).size()), c.start);
      EXPECT_STREQ(r.tool, set.tool);
    }
  }
}

// A DOS program's bytes: the MZ mark, then what no header check passes.
std::string Stub() { return "MZ" + std::string(40, '\x90') + NoiseBytes(20000, 7); }

TEST_F(ArchiveChainTest, ASelfExtractorIsReadAsItsArchive) {
  NEED("arj");
  NEED("7z");
  const std::vector<ArchiveMember> members = Members();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"ZIP", Stub() + MakeArchive(ArchiveKind::Zip, members)},
      {"7z", Stub() + MakeArchive(ArchiveKind::SevenZip, members)},
      {"RAR", Stub() + MakeArchive(ArchiveKind::Rar, members)},
      {"LHA", Stub() + MakeArchive(ArchiveKind::Lha, members)},
      {"ARJ", Stub() + MakeToolArchive(ToolArchive::ArjMethod4, members)},
  };
  // arj's own self-extractor (on Linux, an ELF program).
  {
    TempDir in;
    WriteFile(in / "FILE_ID.DIZ", Diz());
    RunCommand("cd " + ShellQuote(in.path()) + " && arj a -je -y SFX.EXE FILE_ID.DIZ >/dev/null 2>&1");
    cases.push_back({"arj a -je", ReadFile(in / "SFX.EXE")});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.bytes.starts_with("MZ") || c.bytes.starts_with("\x7F"
                                                                 "ELF"));
    std::string got;
    const archives::ArchiveRead r = Read(c.bytes, got, Options(All()), "SETUP.EXE");
    EXPECT_EQ(r.reason, R::kFound) << archives::ArchiveReasonName(r.reason);
    EXPECT_EQ(got, Diz());
  }
  // A program with no archive behind it is none.
  std::string got;
  EXPECT_EQ(Read(Stub(), got, Options(All()), "SETUP.EXE").reason, R::kNotArchive);
}

TEST_F(ArchiveChainTest, AVolumeSetIsReadFromItsFirstPartAndTheOthersAreNoArchive) {
  NEED("arj");
  NEED("zip");
  // The description at the end of an ARJ set (in its last volume), at the
  // start of a split ZIP (in its first part).
  const std::vector<ArchiveMember> arjMembers = {{"BIG.DAT", NoiseBytes(250000, 9)}, {"FILE_ID.DIZ", Diz()}};
  const std::vector<ArchiveMember> zipMembers = {{"FILE_ID.DIZ", Diz()}, {"BIG.DAT", NoiseBytes(250000, 9)}};
  for (const bool arj : {true, false}) {
    SCOPED_TRACE(arj ? "ARJ" : "ZIP");
    const std::vector<ArchivePart> parts = MakeVolumeSet(arj, arj ? arjMembers : zipMembers, 100);
    ASSERT_GE(parts.size(), 3u);
    for (const ArchivePart& p : parts) WriteFile(C("SET" + p.ext), p.bytes);
    for (size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(parts[i].ext);
      std::vector<char> out(kMax);
      const archives::ArchiveRead r =
          archives::ReadArchiveMember("C:\\SET" + parts[i].ext, kNames, 2, out.data(), kMax, Options(All()));
      if (i == 0) {
        EXPECT_EQ(r.reason, R::kFound) << archives::ArchiveReasonName(r.reason);
        EXPECT_EQ(std::string(out.data(), static_cast<size_t>(r.len)), Diz());
      } else {
        EXPECT_EQ(r.reason, R::kSplitPart) << archives::ArchiveReasonName(r.reason);
        EXPECT_EQ(r.len, 0);
      }
    }
  }
}

// The data of the ZIP member `name` with some of its bytes changed.
std::string DamageZipMember(std::string zip, std::string_view name) {
  for (size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4)) {
    const auto le = [&](size_t i) {
      return static_cast<size_t>(static_cast<uint8_t>(zip[at + i])) |
             static_cast<size_t>(static_cast<uint8_t>(zip[at + i + 1])) << 8;
    };
    if (zip.compare(at + 30, le(26), name) != 0) continue;
    const size_t data = at + 30 + le(26) + le(28);
    for (size_t i = 40; i < 60; ++i) zip[data + i] ^= 0x5A;
  }
  return zip;
}

// A 7z whose one coder, LZMA (03 01 01), is made 03 01 7F, a codec none has;
// its header left uncompressed, so its CRCs can be made right again.
std::string SevenZipOfUnknownCodec() {
  TempDir in;
  WriteFile(in / "FILE_ID.DIZ", Diz());
  RunCommand("cd " + ShellQuote(in.path()) + " && 7z a -m0=LZMA -mhc=off X.7Z FILE_ID.DIZ >/dev/null 2>&1");
  std::string b = ReadFile(in / "X.7Z");
  if (b.size() < 32) return {};
  const auto le = [&](size_t at, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
  };
  const auto putCrc = [&](size_t at, size_t from, size_t len) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(b.data() + from), static_cast<uInt>(len));
    for (int i = 0; i < 4; ++i, crc >>= 8) b[at + static_cast<size_t>(i)] = static_cast<char>(crc & 0xFF);
  };
  const size_t header = 32 + le(12, 8), size = le(20, 8);
  const size_t coder = b.find(std::string("\x23\x03\x01\x01\x05", 5), header);
  if (coder == std::string::npos || header + size > b.size()) return {};
  b[coder + 3] = '\x7F';
  putCrc(28, header, size);
  putCrc(8, 12, 20);
  return b;
}

TEST_F(ArchiveChainTest, AMemberOfAMethodNoReaderDecodesIsSaidSo) {
  for (const char* p : {"unzip", "7z", "unar", "lsar"}) NEED(p);
  // Method 33 is none that PKWARE has given out.
  const std::string unknown = SetZipMethod(MakeArchive(ArchiveKind::ZipStored, Members()), "FILE_ID.DIZ", 33);
  ASSERT_EQ(ZipMethodOf(unknown, "FILE_ID.DIZ"), 33);
  // A method libarchive lacks, which the others decode and find damaged.
  const std::string damaged =
      DamageZipMember(MakeToolArchive(ToolArchive::ZipDeflate64, Members()), "FILE_ID.DIZ");
  const std::string codec = SevenZipOfUnknownCodec();
  ASSERT_FALSE(codec.empty());
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> dirs;
    R reason;
  };
  const Case cases[] = {
      {"every reader lacks it", unknown, All(), R::kUnknownMethod},
      {"a 7z codec every reader lacks", codec, All(), R::kUnknownMethod},
      {"unzip alone", unknown, Only({"unzip"}), R::kUnknownMethod},
      {"7z alone", unknown, Only({"7z"}), R::kUnknownMethod},
      {"unar alone", unknown, Only({"unar", "lsar"}), R::kUnknownMethod},
      {"unzip fails, 7z lacks it: the failure tells more",
       unknown,
       {Fakes({Faulty("unzip", Fault::kFails)})[0], Only({"7z"})[0]},
       R::kDamaged},
      {"no archiver: one may read it", unknown, {}, R::kNeedsTool},
      {"a method the others decode, damaged", damaged, All(), R::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string got;
    const archives::ArchiveRead r = Read(c.bytes, got, Options(c.dirs), "UP.ZIP");
    EXPECT_EQ(r.reason, c.reason) << archives::ArchiveReasonName(r.reason);
    EXPECT_STREQ(r.kind, c.bytes.starts_with("7z") ? "7Z" : "ZIP");
    EXPECT_EQ(got, "");
  }
}

}  // namespace
