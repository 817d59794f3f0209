// The watch over a read in this process: the progress callback, a stop
// through it, the time limit, and the decode limit that counts only what is
// unpacked.
#include <chrono>
#include <string>
#include <vector>

#include "platform/archives/archives.h"
#include "platform/dos/dos.h"
#include "tests/support/archive_maker.h"
#include "tests/support/drive_c.h"
#include "tests/support/tool_archives.h"

namespace {

constexpr std::string_view kNames[] = {"FILE_ID.DIZ", "DESC.SDI"};
constexpr int kMax = 64;

class ArchiveWatchTest : public DriveCTest {
 protected:
  archives::ArchiveRead Read(const std::string& bytes, std::string& got,
                             const archives::ArchiveReadOptions& options) {
    WriteFile(C("UP.ARC"), bytes);
    char out[kMax];
    const archives::ArchiveRead r = archives::ReadArchiveMember("C:\\UP.ARC", kNames, 2, out, kMax, options);
    got.assign(out, static_cast<size_t>(r.len));
    return r;
  }
  // Options that reach no archiver, so only this process reads.
  archives::ArchiveReadOptions InProcess() {
    archives::ArchiveReadOptions o;
    o.toolDirs = {};
    return o;
  }
};

TEST_F(ArchiveWatchTest, TellsHowFarEveryMemberOnTheWay) {
  // No limit on the number of members: the time bounds a read.
  std::vector<ArchiveMember> many(12000, ArchiveMember{"", "x"});
  for (size_t i = 0; i < many.size(); ++i) many[i].path = "F" + std::to_string(i);
  many.push_back({"FILE_ID.DIZ", "last"});
  std::vector<archives::ArchiveProgress> seen;
  archives::ArchiveReadOptions o = InProcess();
  o.progressEvery = std::chrono::milliseconds(0);
  o.progress = [&seen](const archives::ArchiveProgress& p) {
    seen.push_back(p);
    return true;
  };
  std::string got;
  const archives::ArchiveRead r = Read(MakeArchive(ArchiveKind::Tar, many), got, o);
  EXPECT_EQ(r.reason, archives::ArchiveReason::kFound) << archives::ArchiveReasonName(r.reason);
  EXPECT_EQ(got, "last");
  ASSERT_FALSE(seen.empty());
  for (size_t i = 1; i < seen.size(); ++i) {
    ASSERT_GE(seen[i].members, seen[i - 1].members);
    ASSERT_GE(seen[i].elapsed, seen[i - 1].elapsed);
  }
  EXPECT_GE(seen.back().members, 12000);
  EXPECT_STREQ(seen.back().tool, "");
}

// 200 MB of zeros in a bzip2 stream before the member: a few hundred bytes
// that take a few hundred milliseconds to decode.
const std::string& LongToDecode() {
  static const std::string archive =
      MakeArchiveAfterLargeMember(ArchiveKind::TarBzip2, 200LL << 20, {{"FILE_ID.DIZ", "after"}});
  return archive;
}

TEST_F(ArchiveWatchTest, StopsWhenTheCallbackSaysSo) {
  archives::ArchiveReadOptions o = InProcess();
  o.progressEvery = std::chrono::milliseconds(0);
  int64_t stoppedAt = 0;
  o.progress = [&stoppedAt](const archives::ArchiveProgress& p) {
    if (p.decoded < (4 << 20)) return true;
    stoppedAt = p.decoded;
    return false;
  };
  std::string got;
  const archives::ArchiveRead r = Read(LongToDecode(), got, o);
  EXPECT_EQ(r.reason, archives::ArchiveReason::kStopped) << archives::ArchiveReasonName(r.reason);
  EXPECT_EQ(r.status, dos::kDiskReadError);
  EXPECT_EQ(got, "");
  // Stopped while decoding, not after the whole stream.
  EXPECT_GE(stoppedAt, 4 << 20);
  EXPECT_LT(stoppedAt, 200 << 20);
}

TEST_F(ArchiveWatchTest, StopsByItselfWhenTheTimeIsUp) {
  // The read's clock is the test's: it stands still until the stream is
  // 4 MB in, then reaches a millisecond short of the limit, and the limit
  // itself at 8 MB. The read goes on up to the limit and stops there, in
  // the middle of the stream, however fast the machine decodes.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point now = start;
  archives::ArchiveReadOptions o = InProcess();
  o.clock = [&now] { return now; };
  o.timeLimit = std::chrono::milliseconds(250);
  o.progressEvery = std::chrono::milliseconds(0);
  int64_t lastSeen = 0;
  int64_t seenAtLastMs = 0;
  o.progress = [&](const archives::ArchiveProgress& p) {
    lastSeen = p.decoded;
    if (p.decoded >= (8 << 20)) {
      now = start + o.timeLimit;
    } else if (p.decoded >= (4 << 20) && seenAtLastMs == 0) {
      now = start + o.timeLimit - std::chrono::milliseconds(1);
      seenAtLastMs = p.decoded;
    }
    return true;
  };
  std::string got;
  const archives::ArchiveRead r = Read(LongToDecode(), got, o);
  EXPECT_EQ(r.reason, archives::ArchiveReason::kTimedOut) << archives::ArchiveReasonName(r.reason);
  EXPECT_EQ(got, "");
  // Not stopped a millisecond before the limit; stopped in the stream.
  EXPECT_GT(seenAtLastMs, 0);
  EXPECT_GE(lastSeen, 8 << 20);
  EXPECT_LT(lastSeen, 200 << 20);
  // The same archive read whole while the clock stands still.
  archives::ArchiveReadOptions whole = InProcess();
  whole.clock = [start] { return start; };
  whole.timeLimit = o.timeLimit;
  EXPECT_EQ(Read(LongToDecode(), got, whole).reason, archives::ArchiveReason::kFound);
  EXPECT_EQ(got, "after");
}

TEST_F(ArchiveWatchTest, TheDecodeLimitCountsOnlyWhatIsUnpacked) {
  // 3 MB before the member against a limit of 1 MB: passed by a seek or
  // stored it costs nothing; in a compressed stream it is decoded.
  const std::vector<ArchiveMember> members = {{"BIG.DAT", NoiseBytes(3 << 20, 5)}, {"FILE_ID.DIZ", "after"}};
  struct Case {
    ArchiveKind kind;
    archives::ArchiveReason reason;
  };
  const Case cases[] = {
      {ArchiveKind::Tar, archives::ArchiveReason::kFound},
      {ArchiveKind::ZipStored, archives::ArchiveReason::kFound},
      {ArchiveKind::Zip, archives::ArchiveReason::kFound},
      {ArchiveKind::Lha, archives::ArchiveReason::kFound},
      {ArchiveKind::Cab, archives::ArchiveReason::kFound},
      {ArchiveKind::Rar, archives::ArchiveReason::kFound},
      {ArchiveKind::TarGzip, archives::ArchiveReason::kTooMuch},
      {ArchiveKind::TarXz, archives::ArchiveReason::kTooMuch},
  };
  archives::ArchiveReadOptions o = InProcess();
  o.decodeLimit = 1 << 20;
  for (const Case& c : cases) {
    std::string got;
    const archives::ArchiveRead r = Read(MakeArchive(c.kind, members), got, o);
    EXPECT_EQ(r.reason, c.reason) << static_cast<int>(c.kind) << ": "
                                  << archives::ArchiveReasonName(r.reason);
    if (c.reason == archives::ArchiveReason::kFound) {
      EXPECT_EQ(got, "after") << static_cast<int>(c.kind);
    }
  }
}

}  // namespace
