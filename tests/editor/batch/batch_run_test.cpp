// zub --add run in this process, on a board in a temporary directory, with
// archivers of the test's own (fake ones that hang or fail) where the real
// binary would run the machine's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/batch/batch_mode.h"
#include "tests/support/archive_maker.h"
#include "tests/support/drive_c.h"
#include "tests/support/files_ra.h"
#include "tests/support/tool_archives.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out, err;
};

// What lsar lists for an archive holding a 10-byte FILE_ID.DIZ, and the
// unar that gives it.
const std::string kListing =
    "cat <<'EOF'\n{\"lsarFormatVersion\": 2, \"lsarContents\": [{\"XADFileName\": \"FILE_ID.DIZ\", "
    "\"XADIndex\": 0, \"XADFileSize\": 10}]}\nEOF";
const std::string kHelloDiz = "printf 'hello diz\\n'";

// Bytes that only an archiver reads (an ARJ header): unar is asked.
std::string ArjLooking() { return std::string("\x60\xEA\x28\x00", 4) + std::string(60, '\0'); }

class BatchRunTest : public DriveCTest {
 protected:
  void SetUp() override {
    DriveCTest::SetUp();
    MakeDirs(C("BBS"));
    MakeDirs(C("FILES/UP"));
    MakeDirs(tmp_ / "scratch");
    WriteFile(C("BBS/FILES.RA"), FilesRa({AreaRecord("Uploads", "C:\\FILES\\UP\\")}));
  }

  // A directory of fake archivers (shell scripts) named lsar and unar.
  std::string Fakes(const std::string& lsar, const std::string& unar) {
    const std::string dir = tmp_ / ("fakes-" + std::to_string(++fakes_));
    MakeDirs(dir);
    chmod(dir.c_str(), 0755);
    for (const auto& [name, script] : {std::pair{"lsar", lsar}, std::pair{"unar", unar}}) {
      const std::string path = dir + "/" + name;
      WriteFile(path, "#!/bin/sh\n" + script + "\n");
      chmod(path.c_str(), 0755);
    }
    return dir;
  }

  Outcome Run(std::vector<std::string> args, const std::string& tools,
              std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    args.insert(args.begin(), {"zub", "RA=C:\\BBS"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    archives::ArchiveReadOptions o;
    o.toolDirs = {tools};
    o.scratchParent = tmp_ / "scratch";
    o.timeLimit = limit;
    char *out = nullptr, *err = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* o1 = open_memstream(&out, &outLen);
    std::FILE* e1 = open_memstream(&err, &errLen);
    Outcome r;
    r.code = RunBatch(static_cast<int>(argv.size()), argv.data(), o1, e1, o);
    std::fclose(o1);
    std::fclose(e1);
    r.out.assign(out, outLen);
    r.err.assign(err, errLen);
    std::free(out);
    std::free(err);
    return r;
  }

  std::string List() { return ReadFile(C("FILES/UP/files.bbs")); }

  int fakes_ = 0;
};

TEST_F(BatchRunTest, AFailedReadIsSaidAndTheFileLeftForTheNextRun) {
  WriteFile(C("FILES/UP/GOOD.ZIP"), MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "Good tool\r\n"}}));
  WriteFile(C("FILES/UP/NODIZ.ZIP"), MakeArchive(ArchiveKind::Zip, {{"README.TXT", "hi\r\n"}}));
  WriteFile(C("FILES/UP/PLAIN.TXT"), "no archive\r\n");
  WriteFile(C("FILES/UP/BIGDIZ.ZIP"),
            MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", std::string(70000, 'x')}}));
  WriteFile(C("FILES/UP/HUNG.ARJ"), ArjLooking());
  WriteFile(C("FILES/UP/BROKEN.ARJ"), ArjLooking());
  // The archiver hangs on HUNG.ARJ and fails on BROKEN.ARJ.
  const std::string lsar = "case \"$*\" in *HUNG*) exec sleep 30;; *) exit 1;; esac";
  const Outcome first = Run({"--add"}, Fakes(lsar, kHelloDiz), std::chrono::milliseconds(300));
  EXPECT_EQ(first.code, 1) << first.err;
  EXPECT_EQ(first.out,
            "Uploads\tadded\tGOOD.ZIP\tGood tool\n"
            "Uploads\tadded\tNODIZ.ZIP\t\n"
            "Uploads\tadded\tPLAIN.TXT\t\n");
  EXPECT_EQ(first.err,
            "Uploads\tunread\tBIGDIZ.ZIP\tFILE_ID.DIZ over 64 KB\n"
            "Uploads\tunread\tBROKEN.ARJ\tdamaged\n"
            "Uploads\tunread\tHUNG.ARJ\ttimed out after 300 ms\n");
  const std::string listed = List();
  EXPECT_EQ(listed.find("HUNG"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("BROKEN"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("BIGDIZ"), std::string::npos) << listed;

  // With a working archiver the next run lists what the first one could not
  // read, and only that.
  std::remove(C("FILES/UP/BIGDIZ.ZIP").c_str());
  const Outcome second = Run({"--add"}, Fakes(kListing, kHelloDiz));
  EXPECT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out,
            "Uploads\tadded\tBROKEN.ARJ\thello diz\n"
            "Uploads\tadded\tHUNG.ARJ\thello diz\n");
  EXPECT_EQ(List().substr(0, listed.size()), listed);
}

TEST_F(BatchRunTest, ADizOfAMethodNoReaderDecodesIsSaidSo) {
  // A method libarchive lacks; lsar lists the member without naming its
  // method, and unar gives nothing of it.
  WriteFile(
      C("FILES/UP/ODD.ZIP"),
      SetZipMethod(MakeArchive(ArchiveKind::ZipStored, {{"FILE_ID.DIZ", "hello diz\n"}}), "FILE_ID.DIZ", 33));
  const Outcome r = Run({"--add"}, Fakes(kListing, "exit 0"));
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Uploads\tunread\tODD.ZIP\tits FILE_ID.DIZ uses a method no installed reader decodes\n");
  EXPECT_EQ(List().find("ODD"), std::string::npos);
}

}  // namespace
