// The watch over a read in this process: the progress callback, a stop
// through it, the time limit, and the decode limit that counts only what is
// unpacked.
#include <chrono>
#include <string>
#include <vector>

#include "platform/dos/archive_member.h"
#include "platform/dos/dos.h"
#include "tests/support/archive_maker.h"
#include "tests/support/drive_c.h"
#include "tests/support/tool_archives.h"

namespace {

constexpr std::string_view kNames[] = {"FILE_ID.DIZ", "DESC.SDI"};
constexpr int kMax = 64;

class ArchiveWatchTest : public DriveCTest {
 protected:
  dos::ArchiveRead Read(const std::string& bytes, std::string& got, const dos::ArchiveReadOptions& options) {
    WriteFile(C("UP.ARC"), bytes);
    char out[kMax];
    const dos::ArchiveRead r = dos::ReadArchiveMember("C:\\UP.ARC", kNames, 2, out, kMax, options);
    got.assign(out, static_cast<size_t>(r.len));
    return r;
  }
  // Options that reach no archiver, so only this process reads.
  dos::ArchiveReadOptions InProcess() {
    dos::ArchiveReadOptions o;
    o.toolDirs = {};
    return o;
  }
};

TEST_F(ArchiveWatchTest, TellsHowFarEveryMemberOnTheWay) {
  // No limit on the number of members: the time bounds a read.
  std::vector<ArchiveMember> many(12000, ArchiveMember{"", "x"});
  for (size_t i = 0; i < many.size(); ++i) many[i].path = "F" + std::to_string(i);
  many.push_back({"FILE_ID.DIZ", "last"});
  std::vector<dos::ArchiveProgress> seen;
  dos::ArchiveReadOptions o = InProcess();
  o.progressEvery = std::chrono::milliseconds(0);
  o.progress = [&seen](const dos::ArchiveProgress& p) {
    seen.push_back(p);
    return true;
  };
  std::string got;
  const dos::ArchiveRead r = Read(MakeArchive(ArchiveKind::Tar, many), got, o);
  EXPECT_EQ(r.reason, dos::ArchiveReason::kFound) << dos::ArchiveReasonName(r.reason);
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
  dos::ArchiveReadOptions o = InProcess();
  o.progressEvery = std::chrono::milliseconds(0);
  int64_t stoppedAt = 0;
  o.progress = [&stoppedAt](const dos::ArchiveProgress& p) {
    if (p.decoded < (4 << 20)) return true;
    stoppedAt = p.decoded;
    return false;
  };
  std::string got;
  const dos::ArchiveRead r = Read(LongToDecode(), got, o);
  EXPECT_EQ(r.reason, dos::ArchiveReason::kStopped) << dos::ArchiveReasonName(r.reason);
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
  dos::ArchiveReadOptions o = InProcess();
  o.clock = [&now] { return now; };
  o.timeLimit = std::chrono::milliseconds(250);
  o.progressEvery = std::chrono::milliseconds(0);
  int64_t lastSeen = 0;
  int64_t seenAtLastMs = 0;
  o.progress = [&](const dos::ArchiveProgress& p) {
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
  const dos::ArchiveRead r = Read(LongToDecode(), got, o);
  EXPECT_EQ(r.reason, dos::ArchiveReason::kTimedOut) << dos::ArchiveReasonName(r.reason);
  EXPECT_EQ(got, "");
  // Not stopped a millisecond before the limit; stopped in the stream.
  EXPECT_GT(seenAtLastMs, 0);
  EXPECT_GE(lastSeen, 8 << 20);
  EXPECT_LT(lastSeen, 200 << 20);
  // The same archive read whole while the clock stands still.
  dos::ArchiveReadOptions whole = InProcess();
  whole.clock = [start] { return start; };
  whole.timeLimit = o.timeLimit;
  EXPECT_EQ(Read(LongToDecode(), got, whole).reason, dos::ArchiveReason::kFound);
  EXPECT_EQ(got, "after");
}

TEST_F(ArchiveWatchTest, TheDecodeLimitCountsOnlyWhatIsUnpacked) {
  // 3 MB before the member against a limit of 1 MB: passed by a seek or
  // stored it costs nothing; in a compressed stream it is decoded.
  const std::vector<ArchiveMember> members = {{"BIG.DAT", NoiseBytes(3 << 20, 5)}, {"FILE_ID.DIZ", "after"}};
  struct Case {
    ArchiveKind kind;
    dos::ArchiveReason reason;
  };
  const Case cases[] = {
      {ArchiveKind::Tar, dos::ArchiveReason::kFound},
      {ArchiveKind::ZipStored, dos::ArchiveReason::kFound},
      {ArchiveKind::Zip, dos::ArchiveReason::kFound},
      {ArchiveKind::Lha, dos::ArchiveReason::kFound},
      {ArchiveKind::Cab, dos::ArchiveReason::kFound},
      {ArchiveKind::Rar, dos::ArchiveReason::kFound},
      {ArchiveKind::TarGzip, dos::ArchiveReason::kTooMuch},
      {ArchiveKind::TarXz, dos::ArchiveReason::kTooMuch},
  };
  dos::ArchiveReadOptions o = InProcess();
  o.decodeLimit = 1 << 20;
  for (const Case& c : cases) {
    std::string got;
    const dos::ArchiveRead r = Read(MakeArchive(c.kind, members), got, o);
    EXPECT_EQ(r.reason, c.reason) << static_cast<int>(c.kind) << ": " << dos::ArchiveReasonName(r.reason);
    if (c.reason == dos::ArchiveReason::kFound) {
      EXPECT_EQ(got, "after") << static_cast<int>(c.kind);
    }
  }
}

}  // namespace
