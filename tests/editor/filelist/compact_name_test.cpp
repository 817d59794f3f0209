// CompactName and the EntryName made of it: names at the inline bound and
// past it, up to 255 bytes and beyond, with any bytes in them; copies,
// moves, comparisons and the mark.
#include "editor/filelist/compact_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/filelist/entry_name.h"

namespace {

// A name of n bytes, each different from its neighbours, so a byte lost or
// moved shows.
std::string NameOf(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

struct Case {
  const char* what;
  std::string given;
  std::string kept;  // what the name holds
  bool onHeap;
};

std::vector<Case> Cases() {
  return {
      {"empty", "", "", false},
      {"one byte", "A", "A", false},
      {"an 8.3 name", "FILE0001.ZIP", "FILE0001.ZIP", false},
      {"15 bytes, the most kept inline", NameOf(15), NameOf(15), false},
      {"16 bytes, the least on the heap", NameOf(16), NameOf(16), true},
      {"254 bytes", NameOf(254), NameOf(254), true},
      {"255 bytes, the longest name", NameOf(255), NameOf(255), true},
      {"256 bytes keep their first 255", NameOf(256), NameOf(255), true},
      {"1,000 bytes keep their first 255", NameOf(1000), NameOf(255), true},
      {"NUL bytes inline", std::string("A\0B\0", 4), std::string("A\0B\0", 4), false},
      {"a NUL byte last at the bound", NameOf(14) + '\0', NameOf(14) + '\0', false},
      {"NUL bytes on the heap", std::string(20, '\0'), std::string(20, '\0'), true},
      {"bytes above 127", "\x81\xfe\xff.zip", "\x81\xfe\xff.zip", false},
      {"UTF-8, long",
       "\xc3\x9c"
       "berblick der Dateien.zip",
       "\xc3\x9c"
       "berblick der Dateien.zip",
       true},
  };
}

TEST(CompactNameTest, KeepsEveryByteUpTo255AndLiesInlineUpTo15) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const CompactName n(c.given);
    EXPECT_EQ(n.View(), c.kept);
    EXPECT_EQ(n.size(), c.kept.size());
    EXPECT_EQ(n.empty(), c.kept.empty());
    EXPECT_EQ(n.OnHeap(), c.onHeap);
    EXPECT_FALSE(n.Mark());
    // Assigned over a name of the other kind: inline over heap and back.
    CompactName over(c.onHeap ? "SHORT" : NameOf(40));
    over = c.given;
    EXPECT_EQ(over.View(), c.kept);
    EXPECT_EQ(over.OnHeap(), c.onHeap);
  }
}

TEST(CompactNameTest, CopiesAndMovesCarryTheBytesAndTheMark) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    CompactName original(c.given);
    original.SetMark(true);

    CompactName copied(original);
    CompactName assigned("OTHER");
    assigned = original;
    for (const CompactName* n : {&copied, &assigned}) {
      EXPECT_EQ(n->View(), c.kept);
      EXPECT_TRUE(n->Mark());
      // A copy has bytes of its own.
      if (!c.kept.empty()) {
        EXPECT_NE(n->data(), original.data());
      }
    }
    original = "CHANGED";
    EXPECT_EQ(copied.View(), c.kept);
    EXPECT_EQ(assigned.View(), c.kept);

    CompactName moved(std::move(copied));
    EXPECT_EQ(moved.View(), c.kept);
    EXPECT_TRUE(moved.Mark());
    EXPECT_TRUE(copied.empty());  // NOLINT: a moved-from name is empty
    CompactName moveAssigned(NameOf(30));
    moveAssigned = std::move(moved);
    EXPECT_EQ(moveAssigned.View(), c.kept);
    EXPECT_TRUE(moved.empty());  // NOLINT
    // Both may be given new values after the move.
    copied = c.given;
    EXPECT_EQ(copied.View(), c.kept);
    EXPECT_FALSE(copied.Mark());
  }
}

TEST(CompactNameTest, TakesAPartOfItsOwnBytes) {
  for (const size_t n : {size_t{15}, size_t{16}, size_t{40}, size_t{255}}) {
    SCOPED_TRACE(n);
    CompactName name(NameOf(n));
    name = name.View().substr(1);
    EXPECT_EQ(name.View(), NameOf(n).substr(1));
    CompactName& same = name;
    name = same;  // self-assignment keeps the name
    EXPECT_EQ(name.View(), NameOf(n).substr(1));
  }
}

TEST(CompactNameTest, ComparesTheBytesAloneInAnyPairOfKinds) {
  struct Pair {
    std::string a, b;
    bool equal;
  };
  const std::vector<Pair> pairs = {
      {"", "", true},
      {"", std::string(1, '\0'), false},
      {"A.ZIP", "A.ZIP", true},
      {"A.ZIP", "a.zip", false},                    // exact case
      {"A.ZIP", std::string("A.ZIP\0", 6), false},  // a trailing NUL counts
      {NameOf(15), NameOf(16), false},              // inline against heap
      {NameOf(16), NameOf(16), true},
      {NameOf(255), NameOf(300), true},  // both keep 255 bytes
      {NameOf(255), NameOf(254) + 'x', false},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.a.size());
    CompactName a(p.a);
    const CompactName b(p.b);
    a.SetMark(true);  // the mark never counts
    EXPECT_EQ(a == b, p.equal);
    EXPECT_EQ(b == a, p.equal);
    EXPECT_EQ(a == std::string_view(b), p.equal);
  }
}

TEST(CompactNameTest, EntryNameReadsItsBytesAndKeepsItsMarkUntilChanged) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    EntryName name(c.given);
    EXPECT_EQ(name.View(), c.kept);
    EXPECT_EQ(name.Length(), static_cast<int>(c.kept.size()));
    if (!c.kept.empty()) {
      EXPECT_EQ(name.At(1), c.kept.front());
      EXPECT_EQ(name.At(name.Length()), c.kept.back());
    }
    EXPECT_EQ(name.At(0), '\0');
    EXPECT_EQ(name.At(name.Length() + 1), '\0');
    EXPECT_FALSE(name.AsRead());
    name.MarkAsRead();
    EntryName copy = name;
    EXPECT_TRUE(copy.AsRead());
    EXPECT_TRUE(copy == name);
    copy = c.given;  // the same text given again is a change
    EXPECT_FALSE(copy.AsRead());
    EXPECT_TRUE(copy == name);  // the mark is no part of the name
    EXPECT_TRUE(name.AsRead());
  }
}

}  // namespace
