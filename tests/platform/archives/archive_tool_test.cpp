// Reading through the archivers installed on the machine, and through fake
// ones that hang, flood and fail.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/archives/archives.h"
#include "platform/dos/dos.h"
#include "tests/platform/archives/tool_fixture.h"
#include "tests/support/archive_maker.h"
#include "tests/support/drive_c.h"
#include "tests/support/tool_archives.h"

namespace {

// An archive kind and the name a read gives its kind.
struct NamedKind {
  // Stands for the packing method as well as the format, so two values can share a name: both ARJ
  // methods are read as "ARJ".
  ToolArchive kind;
  const char* name;
};

TEST_F(ArchiveToolTest, UnarAloneReadsTheKindsLibarchiveCannot) {
  NEED("unar");
  NEED("lsar");
  for (const NamedKind& c :
       {NamedKind{ToolArchive::ArjMethod1, "ARJ"}, NamedKind{ToolArchive::ArjMethod4, "ARJ"},
        NamedKind{ToolArchive::Arc, "ARC"}, NamedKind{ToolArchive::ZipDeflate64, "ZIP"}}) {
    NEED(MakerOf(c.kind));
    const std::string archive = MakeToolArchive(c.kind, Members());
    // Stops here if the maker failed, since reading an empty file would blame the reader for it.
    ASSERT_FALSE(archive.empty()) << MakerOf(c.kind) << " made nothing";
    // The description itself is packed with the method asked for.
    if (c.kind == ToolArchive::ArjMethod1 || c.kind == ToolArchive::ArjMethod4) {
      for (const ArjMember& m : ArjMembers(archive)) {
        if (m.name == "FILE_ID.DIZ") {
          // A packer may choose another method than the one asked for. Without this check the test
          // could pass on a method it was not meant to cover.
          EXPECT_EQ(m.method, c.kind == ToolArchive::ArjMethod1 ? 1 : 4);
        }
      }
    }
    if (c.kind == ToolArchive::ZipDeflate64) {
      // Method 9 is Deflate64 in the ZIP format. Plain deflate, method 8, would not call for an
      // outside archiver.
      ASSERT_EQ(ZipMethodOf(archive, "FILE_ID.DIZ"), 9);
    }
    std::string got;
    // The directories given hold lsar and unar alone, so another installed archiver cannot answer
    // in their place.
    const archives::ArchiveRead r = Read(archive, got, Options(Only({"unar", "lsar"})));
    EXPECT_EQ(r.reason, archives::ArchiveReason::kFound)
        << c.name << ": " << archives::ArchiveReasonName(r.reason);
    EXPECT_EQ(got, Diz()) << c.name;
    EXPECT_STREQ(r.kind, c.name);
    // The pair counts as one tool: lsar lists the members and unar unpacks, and the result names
    // unar.
    EXPECT_STREQ(r.tool, "unar");
    EXPECT_EQ(r.status, dos::kOk);
  }
}

TEST_F(ArchiveToolTest, EachArchiverReadsItsKindWhereUnarIsMissing) {
  struct Case {
    ToolArchive kind;
    // The programs the reader may find. Where there are two, `tool` names the one that must be
    // preferred: arj before 7z, nomarch before arc.
    std::vector<const char*> programs;
    const char* tool;
  };
  const Case cases[] = {
      {ToolArchive::ArjMethod1, {"arj"}, "arj"},         {ToolArchive::ArjMethod4, {"7z"}, "7z"},
      {ToolArchive::Arc, {"nomarch"}, "nomarch"},        {ToolArchive::Arc, {"arc"}, "arc"},
      {ToolArchive::ZipDeflate64, {"7z"}, "7z"},         {ToolArchive::ArjMethod4, {"arj", "7z"}, "arj"},
      {ToolArchive::Arc, {"nomarch", "arc"}, "nomarch"},
  };
  for (const Case& c : cases) {
    NEED(MakerOf(c.kind));
    for (const char* p : c.programs) NEED(p);
    // The ARC archives are made without folders, so the deeper member is left out for them.
    const bool folders = c.kind != ToolArchive::Arc;
    // Found regardless of letter case, the top folder first.
    std::vector<ArchiveMember> members = {{"TOOL.EXE", CompressibleText(6000)}};
    // Placed before the top one, so an archiver path that took the first match would return
    // "deep".
    if (folders) members.push_back({"DOCS/FILE_ID.DIZ", "deep"});
    members.push_back({"file_id.diz", Diz()});
    const std::string archive = MakeToolArchive(c.kind, members);
    ASSERT_FALSE(archive.empty());
    std::vector<std::string> dirs;
    // Every program gets a directory of its own, so the reader has to look through the whole list
    // and not just one place.
    for (const char* p : c.programs) dirs.push_back(Only({p})[0]);
    std::string got;
    const archives::ArchiveRead r = Read(archive, got, Options(dirs));
    EXPECT_EQ(r.reason, archives::ArchiveReason::kFound)
        << c.tool << ": " << archives::ArchiveReasonName(r.reason);
    EXPECT_EQ(got, Diz()) << c.tool;
    EXPECT_STREQ(r.tool, c.tool);
  }
}

// Where the archiver leaves a member's data in an archive it made.
struct Place {
  size_t at, size;
};
// Finds the packed bytes of one member so that a test can damage exactly those. A size of 0 means
// the name was not found, and the caller checks for it.
Place DataOf(ToolArchive kind, const std::string& archive, const std::string& name) {
  if (kind == ToolArchive::Arc) {
    // Each entry: a 29-byte header (its name at 2, its packed length at 15).
    for (size_t at = 0; at + 29 <= archive.size() && archive[at] == 0x1A && archive[at + 1] != 0;) {
      size_t size = 0;
      // The length is stored low byte first, so it is put together from the top byte down: 10 02
      // 00 00 in hex gives 0x210, or 528.
      for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<unsigned char>(archive[at + 15 + i]);
      // The comparison takes in the closing NUL, so a longer name that merely begins with this one
      // does not match.
      if (archive.compare(at + 2, name.size() + 1, name + '\0') == 0) return {at + 29, size};
      at += 29 + size;
    }
  } else {
    for (const ArjMember& m : ArjMembers(archive)) {
      if (m.name == name) return {m.dataAt, m.dataSize};
    }
  }
  return {0, 0};
}

// What counts is whether the wanted member is whole, not whether the archive is. An archiver may
// well complain about the cut, but the description before it must still be used, while one changed
// byte inside the description must refuse it.
TEST_F(ArchiveToolTest, AMemberWholeIsUsedWhenTheRestIsCutAndRefusedWhenItIsNot) {
  struct Case {
    ToolArchive kind;
    const char* program;
  };
  const Case cases[] = {
      {ToolArchive::ArjMethod1, "unar"}, {ToolArchive::ArjMethod1, "arj"}, {ToolArchive::ArjMethod1, "7z"},
      {ToolArchive::Arc, "unar"},        {ToolArchive::Arc, "nomarch"},    {ToolArchive::Arc, "arc"},
  };
  for (const Case& c : cases) {
    NEED(MakerOf(c.kind));
    NEED(c.program);
    // unar needs lsar beside it for the listing; the other programs do both jobs themselves.
    const std::vector<std::string> dirs =
        std::string(c.program) == "unar" ? Only({"unar", "lsar"}) : Only({c.program});
    // The description first (arc sorts its members), then data that does
    // not compress.
    const std::string whole =
        MakeToolArchive(c.kind, {{"FILE_ID.DIZ", Diz()}, {"ZZ.DAT", NoiseBytes(30000, 3)}});
    ASSERT_FALSE(whole.empty());
    const Place diz = DataOf(c.kind, whole, "FILE_ID.DIZ");
    // Guards the damage below: with {0, 0} it would hit the archive's first byte instead of the
    // member.
    ASSERT_GT(diz.size, 0u) << c.program;
    std::string damaged = whole;
    // Flips bits in the middle of the packed data. The XOR value is not zero, so the byte is sure
    // to change.
    damaged[diz.at + diz.size / 2] ^= 0x55;
    struct Variant {
      const char* what;
      std::string bytes;
      archives::ArchiveReason reason;
    };
    // ZZ.DAT is 30000 bytes that stay about that size when packed, so dropping the last 15000 cuts
    // inside it and leaves the description complete.
    for (const Variant& v :
         {Variant{"whole", whole, archives::ArchiveReason::kFound},
          Variant{"cut after it", whole.substr(0, whole.size() - 15000), archives::ArchiveReason::kFound},
          Variant{"its data changed", damaged, archives::ArchiveReason::kDamaged}}) {
      std::string got;
      const archives::ArchiveRead r = Read(v.bytes, got, Options(dirs));
      EXPECT_EQ(r.reason, v.reason) << c.program << ", " << v.what << ": "
                                    << archives::ArchiveReasonName(r.reason);
      EXPECT_EQ(got, v.reason == archives::ArchiveReason::kFound ? Diz() : "") << c.program << ", " << v.what;
    }
  }
}

TEST_F(ArchiveToolTest, HostileNamesChangeNothingOutsideTheScratch) {
  NEED("arj");
  // Members named "../FILE_ID.DIZ", "../../x", "-rf" and "--help", and a
  // folder "-d" holding none of the names asked for.
  std::string arj = MakeToolArchive(ToolArchive::ArjMethod1, {{"ZZ/FILE_ID.DIZ", Diz()},
                                                              {"ZZ/ZZ/x", "escaped"},
                                                              {"-rf", "flags"},
                                                              {"--help", "flags"},
                                                              {"-d/README", "flags"}});
  ASSERT_FALSE(arj.empty());
  // Both new names are as long as the old ones, 14 and 7 characters, so the names fit the places
  // they replace. They are put in afterwards because the archive is made from ordinary paths.
  arj = RenameArjMember(RenameArjMember(arj, "ZZ/FILE_ID.DIZ", "../FILE_ID.DIZ"), "ZZ/ZZ/x", "../../x");
  std::vector<std::string> names;
  for (const ArjMember& m : ArjMembers(arj)) names.push_back(m.name);
  // Confirms that the renames took effect and that the names starting with "-" were stored as
  // given. Otherwise the reads below would prove nothing.
  ASSERT_EQ(names, (std::vector<std::string>{"../FILE_ID.DIZ", "../../x", "-rf", "--help", "-d/README"}));
  const std::vector<const char*> sets[] = {{"unar", "lsar"}, {"arj"}, {"7z"}};
  for (const std::vector<const char*>& programs : sets) {
    bool all = true;
    for (const char* p : programs) all = all && Installed(p);
    // Passes over a set that is not fully installed and goes on with the next, so one missing
    // archiver does not end the test.
    if (!all) continue;
    std::vector<std::string> dirs;
    for (const char* p : programs) dirs.push_back(Only({p})[0]);
    // The archive's own name starts with "-" too.
    WriteFile(C("-UP.ARJ"), arj);
    // Taken after the archive was written, so the file itself is not a difference. The comparison
    // after the read then shows entries that were added or removed.
    const std::set<std::string> before = Tree();
    std::string got;
    const archives::ArchiveRead r = Read(arj, got, Options(dirs), "-UP.ARJ");
    // A name that climbs out of the folder still matches by its last part, so the description is
    // delivered although its path must not be followed.
    EXPECT_EQ(r.reason, archives::ArchiveReason::kFound)
        << programs[0] << ": " << archives::ArchiveReasonName(r.reason);
    EXPECT_EQ(got, Diz()) << programs[0];
    EXPECT_EQ(Tree(), before) << programs[0];
  }
}

TEST_F(ArchiveToolTest, AnEncryptedMemberIsSaidToBeSo) {
  NEED("arj");
  NEED("unar");
  NEED("lsar");
  const std::string arj = MakeToolArchive(ToolArchive::ArjGarbled, Members());
  ASSERT_FALSE(arj.empty());
  std::string got;
  const archives::ArchiveRead r = Read(arj, got, Options());
  // The reason must be kEncrypted and not kDamaged, which is what a failed unpacking would look
  // like otherwise.
  EXPECT_EQ(r.reason, archives::ArchiveReason::kEncrypted) << archives::ArchiveReasonName(r.reason);
  EXPECT_EQ(got, "");
}

// An ARJ archive as far as its first bytes tell.
std::string ArjLooking() { return std::string("\x60\xEA\x28\x00", 4) + std::string(60, '\0'); }

TEST_F(ArchiveToolTest, AMissingArchiverNamesThePackageThatBringsOne) {
  NEED("arj");
  NEED("arc");
  NEED("7z");
  // The package of the fastest archiver of the kind.
  struct Case {
    ToolArchive kind;
    const char* name;
    const char* package;
  };
  for (const Case& c : {Case{ToolArchive::ArjMethod4, "ARJ", "arj"}, Case{ToolArchive::Arc, "ARC", "nomarch"},
                        Case{ToolArchive::ZipDeflate64, "ZIP", "unzip"}}) {
    std::string got;
    // An empty set of programs leaves the reader with nothing to run, whatever the machine has
    // installed.
    const archives::ArchiveRead r = Read(MakeToolArchive(c.kind, Members()), got, Options(Only({})));
    // Unlike kNoTool, which the HA sample gets when there are no tool directories, this reason
    // comes with a package to install.
    EXPECT_EQ(r.reason, archives::ArchiveReason::kNeedsTool)
        << c.name << ": " << archives::ArchiveReasonName(r.reason);
    EXPECT_STREQ(r.package, c.package) << c.name;
    EXPECT_STREQ(r.kind, c.name);
    EXPECT_EQ(r.status, dos::kDiskReadError);
  }
  // An archiver found, but no scratch directory for it.
  archives::ArchiveReadOptions noScratch = Options(Fakes({{"lsar", "exit 0"}, {"unar", "exit 0"}}));
  // The parent does not exist, so no scratch directory can be made in it. The archiver was found,
  // so the reason is kToolFailed and it is still named.
  noScratch.scratchParent = tmp_ / "missing";
  std::string none;
  const archives::ArchiveRead failed = Read(ArjLooking(), none, noScratch);
  EXPECT_EQ(failed.reason, archives::ArchiveReason::kToolFailed)
      << archives::ArchiveReasonName(failed.reason);
  EXPECT_STREQ(failed.tool, "unar");
  // A program of the name that others may change, or in a directory they
  // may change, is passed over.
  const std::string arj = MakeToolArchive(ToolArchive::ArjMethod4, Members());
  // The first round opens up the lsar script itself, the second the directory that holds both
  // scripts.
  for (const bool openDir : {false, true}) {
    const std::vector<std::string> open = Fakes({{"lsar", "exit 0"}, {"unar", "exit 0"}});
    chmod(openDir ? open[0].c_str() : (open[0] + "/lsar").c_str(), 0777);
    std::string got;
    EXPECT_EQ(Read(arj, got, Options(open)).reason, archives::ArchiveReason::kNeedsTool) << openDir;
  }
}

// lsar's listing of one FILE_ID.DIZ of `size` bytes, with its CRC when one
// is given.
std::string Listing(int size, long crc = -1) {
  // A negative crc leaves the ARJCRC32 key out, so the reader has no checksum to compare and must
  // rely on the length and the exit code.
  std::string entry =
      "{\"XADFileName\": \"FILE_ID.DIZ\", \"XADIndex\": 0, \"XADFileSize\": " + std::to_string(size) +
      (crc >= 0 ? ", \"ARJCRC32\": " + std::to_string(crc) : "") + "}";
  // The result is a shell script body. The quoted 'EOF' keeps the shell from expanding anything in
  // the JSON.
  return "cat <<'EOF'\n{\"lsarFormatVersion\": 2, \"lsarContents\": [" + entry + "]}\nEOF";
}

// Whether the process is gone (or only waits to be reaped).
bool Gone(pid_t pid) {
  // SIGKILL takes a moment to land; a long wait here means it never did.
  for (int i = 0; i < 500; ++i) {
    // Signal 0 delivers nothing and just tests whether the process exists; ESRCH says there is
    // none.
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, comm, state;
    // The third field of the stat file is the state. Z is a process that has ended but was not yet
    // reaped by its parent, for which kill still succeeds.
    if (stat >> pidField >> comm >> state && state == "Z") return true;
    // 500 rounds of 10 ms give a process about 5 seconds to go.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Repeats `s` and cuts the result to length, so Repeated("y\n", 64) is 32 lines of "y". `s` must
// not be empty, or the loop would not end.
std::string Repeated(const std::string& s, size_t length) {
  std::string out;
  while (out.size() < length) out += s;
  return out.substr(0, length);
}

// A file that was not created gives an empty list, as in the cases whose scripts record no
// process.
std::vector<pid_t> PidsIn(const std::string& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  for (pid_t p; in >> p;) pids.push_back(p);
  return pids;
}

TEST_F(ArchiveToolTest, AFakeArchiverThatHangsFloodsOrFailsChangesNothing) {
  const std::string pids = tmp_ / "pids";
  // "hello diz\n": 10 bytes, and its CRC-32.
  const std::string hello = "printf 'hello diz\\n'";
  const long helloCrc = 0x0238016El;
  // The shell records itself and a background sleep, then waits. Ending the shell alone would
  // leave the sleep running, so the check for leftover processes covers children too.
  const std::string hang = "echo $$ >>" + pids + "; sleep 30 & echo $! >>" + pids + "; wait";
  struct Case {
    const char* what;
    std::string lsar, unar;
    archives::ArchiveReason reason;
    std::string got;
  };
  // A checksum that matches outweighs a bad exit code, and without one the exit code decides.
  // Output beyond the listed 10 bytes is damage, but with no length listed the first 64 bytes are
  // taken as a longer member's beginning.
  const Case cases[] = {
      {"the listing hangs", hang, hello, archives::ArchiveReason::kTimedOut, ""},
      {"the member hangs", Listing(10), hang, archives::ArchiveReason::kTimedOut, ""},
      {"the listing floods", "yes '{\"lsarContents\": ['", hello, archives::ArchiveReason::kTooManyMembers,
       ""},
      {"the member floods", Listing(10), "yes", archives::ArchiveReason::kDamaged, ""},
      {"the member floods, no length listed",
       "cat <<'EOF'\n{\"lsarContents\": [{\"XADFileName\": \"FILE_ID.DIZ\", \"XADIndex\": 0}]}\nEOF", "yes",
       archives::ArchiveReason::kFound, Repeated("y\n", kMax)},
      {"a failure without a CRC to check", Listing(10), hello + "; exit 3", archives::ArchiveReason::kDamaged,
       ""},
      {"a failure after a CRC that checks", Listing(10, helloCrc), hello + "; exit 3",
       archives::ArchiveReason::kFound, "hello diz\n"},
      {"a CRC that does not check", Listing(10, helloCrc ^ 1), hello, archives::ArchiveReason::kDamaged, ""},
      {"the listing fails", "exit 1", hello, archives::ArchiveReason::kDamaged, ""},
      {"no such member", "cat <<'EOF'\n{\"lsarContents\": [{\"XADFileName\": \"X\", \"XADIndex\": 0}]}\nEOF",
       hello, archives::ArchiveReason::kNoMember, ""},
  };
  for (const Case& c : cases) {
    // The scripts append to this file, so process numbers of an earlier case would otherwise be
    // checked again.
    std::remove(pids.c_str());
    archives::ArchiveReadOptions o = Options(Fakes({{"lsar", c.lsar}, {"unar", c.unar}}));
    // A short bound where the archiver hangs; the others end by themselves.
    if (c.reason == archives::ArchiveReason::kTimedOut) o.timeLimit = std::chrono::milliseconds(300);
    // Written before the snapshot so that the archive is already part of it.
    WriteFile(C("UP.ARC"), ArjLooking());
    const std::set<std::string> before = Tree();
    std::string got;
    const archives::ArchiveRead r = Read(ArjLooking(), got, o);
    EXPECT_EQ(r.reason, c.reason) << c.what << ": " << archives::ArchiveReasonName(r.reason);
    EXPECT_EQ(got, c.got) << c.what;
    // The tool is named unar even when it was lsar that hung, flooded or failed.
    EXPECT_STREQ(r.tool, "unar") << c.what;
    // Holds after timeouts and failures as well, so the scratch files have to be cleared away on
    // those paths too.
    EXPECT_EQ(Tree(), before) << c.what;
    for (pid_t pid : PidsIn(pids)) EXPECT_TRUE(Gone(pid)) << c.what << ": process " << pid << " is left";
  }
}

TEST_F(ArchiveToolTest, TheCallbackStopsAnArchiverAndSeesItRun) {
  const std::string pids = tmp_ / "pids";
  // exec turns the shell into the sleep, so the recorded number is that of the sleeping process.
  // The listing does not finish by itself, so the empty unar script is not reached.
  archives::ArchiveReadOptions o =
      Options(Fakes({{"lsar", "echo $$ >>" + pids + "; exec sleep 30"}, {"unar", ""}}));
  // No waiting between reports, so five calls come quickly.
  o.progressEvery = std::chrono::milliseconds(0);
  std::vector<std::string> tools;
  o.progress = [&tools](const archives::ArchiveProgress& p) {
    tools.push_back(p.tool);
    // Returns true for the first four calls and false on the fifth, which asks the reader to stop.
    return tools.size() < 5;
  };
  std::string got;
  const archives::ArchiveRead r = Read(ArjLooking(), got, o);
  EXPECT_EQ(r.reason, archives::ArchiveReason::kStopped) << archives::ArchiveReasonName(r.reason);
  // Exactly five: the callback must not be called again once it has said stop.
  ASSERT_EQ(tools.size(), 5u);
  EXPECT_EQ(tools.back(), "unar");
  for (pid_t pid : PidsIn(pids)) EXPECT_TRUE(Gone(pid)) << "process " << pid << " is left";
}

}  // namespace
