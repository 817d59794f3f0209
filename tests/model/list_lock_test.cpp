// The lock of an area's list: one holder at a time, also before the list
// exists, and one lock for lists linked to one shared list.
#include "editor/filelist/list_lock.h"

#include <filesystem>

#include "tests/model/model_tree.h"

namespace {

using model::ModelTree;

TEST_F(ModelTree, OneHolderOfAListAtATime) {
  MakeDirs(Host("AREA"));
  {
    // No list yet: the directory it will be made in.
    ListLock first, second;
    ASSERT_EQ(LockList(first, Dir("AREA")), dos::kOk);
    EXPECT_EQ(LockList(second, Dir("AREA")), dos::kLockViolation);
    // The list made meanwhile is under the same lock.
    Put("AREA/FILES.BBS", "");
    EXPECT_EQ(LockList(second, Dir("AREA")), dos::kLockViolation);
  }
  ListLock again;
  EXPECT_EQ(LockList(again, Dir("AREA")), dos::kOk);
}

TEST_F(ModelTree, ListsLinkedToOneListShareItsLock) {
  Put("SHARED/FILES.BBS", "");
  MakeDirs(Host("AREA"));
  std::filesystem::create_symlink(Host("SHARED/FILES.BBS"), Host("AREA/FILES.BBS"));
  ListLock shared, linked;
  ASSERT_EQ(LockList(shared, Dir("SHARED")), dos::kOk);
  EXPECT_EQ(LockList(linked, Dir("AREA")), dos::kLockViolation);
}

}  // namespace
