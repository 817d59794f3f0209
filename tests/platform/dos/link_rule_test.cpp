// The link rule: zub writes through a link only when the link, every link
// after it and the file at the end belong to the owner of the link's
// directory or to zub's own user. A link another user put into an area
// cannot aim zub at any file.
#include <sys/stat.h>

#include "platform/lists/lists.h"
#include "tests/platform/lists/list_fixture.h"

namespace {

using list_test::kNobody;
using list_test::TempsIn;
using Lines = std::vector<std::string>;

class LinkRuleTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    MakeDirs(C("AREA"));
    MakeDirs(C("SHARED"));
    MakeDirs(C("OTHER"));
    WriteFile(C("SHARED/LIST.BBS"), "shared\r\n");
    WriteFile(C("SHARED/THEIRS.BBS"), "theirs\r\n");
    ASSERT_EQ(chown(C("SHARED/THEIRS.BBS").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(C("OTHER").c_str(), kNobody, kNobody), 0);
  }
  // A link at the Linux path, owned by uid.
  static void Link(const std::string& target, const std::string& at, uid_t uid) {
    ASSERT_EQ(symlink(target.c_str(), at.c_str()), 0);
    ASSERT_EQ(lchown(at.c_str(), uid, uid), 0);
  }
};

TEST_F(LinkRuleTest, ALinkIsWrittenThroughOnlyWhenItsOwnersMayBeTrusted) {
  struct Case {
    const char* what;
    std::string target;
    uid_t owner;
    uint16_t status;
  };
  const Case cases[] = {
      {"the directory owner's link to its own file", "../SHARED/LIST.BBS", 0, dos::kOk},
      {"another user's link", "../SHARED/LIST.BBS", kNobody, dos::kUnsafeLink},
      {"a link to another user's file", "../SHARED/THEIRS.BBS", 0, dos::kUnsafeLink},
      {"a chain through another user's link", "../OTHER/HOP.BBS", 0, dos::kUnsafeLink},
  };
  Link("../SHARED/LIST.BBS", C("OTHER/HOP.BBS"), kNobody);
  WriteFile(C("AREA/PLAIN.BBS"), "plain\r\n");
  ASSERT_EQ(chown(C("AREA/PLAIN.BBS").c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(dos::MayWriteThroughLink("C:\\AREA\\PLAIN.BBS"), dos::kOk);  // no link
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlink(C("AREA/FILES.BBS").c_str());
    Link(c.target, C("AREA/FILES.BBS"), c.owner);
    EXPECT_EQ(dos::MayWriteThroughLink("C:\\AREA\\files.bbs"), c.status);
    // Every writer of a list keeps to it; reading through any link is allowed.
    dos::File f;
    EXPECT_EQ(dos::TextCreate(f, "C:\\AREA\\files.bbs"), c.status);
    dos::Abandon(f);
    lists::ListWriteReport report;
    EXPECT_EQ(lists::AppendListLines("C:\\AREA\\files.bbs", {"NEW"}, report), c.status);
    lists::ListReplace r;
    EXPECT_EQ(lists::PrepareListReplace(r, "C:\\AREA\\files.bbs"), c.status);
    bool absent = true;
    EXPECT_EQ(lists::TextOpenList(f, "C:\\AREA\\files.bbs", absent), dos::kOk);
    dos::Close(f);
  }
  EXPECT_EQ(ReadFile(C("SHARED/THEIRS.BBS")), "theirs\r\n");
  EXPECT_EQ(ReadFile(C("SHARED/LIST.BBS")), "shared\r\nNEW\r\n");  // only the trusted link's append
  EXPECT_EQ(TempsIn(C("SHARED")), Lines{});
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
}

// A directory another user owns trusts that user's links.
TEST_F(LinkRuleTest, TheDirectorysOwnerIsTrustedInIt) {
  WriteFile(C("OTHER/LIST.BBS"), "list\r\n");
  ASSERT_EQ(chown(C("OTHER/LIST.BBS").c_str(), kNobody, kNobody), 0);
  Link("LIST.BBS", C("OTHER/FILES.BBS"), kNobody);
  EXPECT_EQ(dos::MayWriteThroughLink("C:\\OTHER\\files.bbs"), dos::kOk);
  Link("../SHARED/LIST.BBS", C("OTHER/ROOTS.BBS"), kNobody);
  EXPECT_EQ(dos::MayWriteThroughLink("C:\\OTHER\\ROOTS.BBS"), dos::kOk);  // the file is zub's user's
}

}  // namespace
