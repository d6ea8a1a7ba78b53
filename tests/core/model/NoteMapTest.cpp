/*
 * Exercises a map of integer keys to texts, both in memory and in its stored form. Set, Get and
 * Remove are checked through the sorted entry list; Save is compared with exact bytes. Load is fed
 * hand-built records, so its handling of order, duplicates and damage does not depend on what Save
 * would write. The last test joins the two halves by reading back what was saved.
 */
#include <core/model/NoteMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

// The keys come out in the order Entries() holds them, unsorted here, so comparing the result also
// checks the map's ordering.
std::vector<int> Keys(const NoteMap& map) {
  std::vector<int> keys;
  for (const auto& e : map.Entries()) keys.push_back(e.key);
  return keys;
}

TEST(NoteMapTest, SetKeepsKeysSortedAndUnique) {
  NoteMap map(1);
  EXPECT_EQ(map.Set(5, "five"), 1);
  EXPECT_EQ(map.Set(1, "one"), 1);
  EXPECT_EQ(map.Set(9, "nine"), 1);
  EXPECT_EQ(map.Set(5, "FIVE"), 1);
  EXPECT_EQ(Keys(map), (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(map.Get(5), "FIVE");
  EXPECT_EQ(map.Get(2), "");
  // An empty text erases the key and gives 0 instead of 1. Removing 42, which is not held, changes
  // nothing, so only 5 is left once 9 goes.
  EXPECT_EQ(map.Set(1, ""), 0);
  map.Remove(42);
  map.Remove(9);
  EXPECT_EQ(Keys(map), (std::vector<int>{5}));
}

TEST(NoteMapTest, StoredBytes) {
  using Bytes = std::vector<std::uint8_t>;
  // The stored form is little-endian 32-bit count and kind, then for each entry its key, text
  // length and raw text with no terminator. Length counts bytes, not characters: the last case
  // takes 8 + 8 + 4 = 20 bytes.
  const struct {
    const char* what;
    int kind;
    std::vector<std::pair<int, std::string>> entries;
    Bytes expected;
  } cases[] = {
      {"empty map of kind 6", 6, {}, {0, 0, 0, 0, 6, 0, 0, 0}},
      {"one letter", 1, {{0, "A"}}, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x41}},
      {"two letters", 1, {{0, "AB"}},
       {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0x41, 0x42}},
      {"two Chinese characters", 8, {{0x1E, "\xD6\xD0\xCE\xC4"}},
       {1, 0, 0, 0, 8, 0, 0, 0, 0x1E, 0, 0, 0, 4, 0, 0, 0, 0xD6, 0xD0, 0xCE, 0xC4}},
  };
  for (const auto& c : cases) {
    NoteMap map(c.kind);
    for (const auto& [key, text] : c.entries) map.Set(key, text);
    Archive::Writer w;
    map.Save(w);
    EXPECT_EQ(w.bytes(), c.expected) << c.what;
  }
}

/// A stored map of the kind with the entries in the given order.
std::vector<std::uint8_t> StoredMap(int kind, const std::vector<std::pair<int, std::string>>& entries) {
  // Written without a NoteMap, which would sort the entries, merge equal keys and drop empty texts
  // before Load could meet them.
  Archive::Writer w;
  w.writeInt32(static_cast<int>(entries.size()));
  w.writeInt32(kind);
  for (const auto& [key, text] : entries) {
    w.writeInt32(key);
    w.writeInt32(static_cast<int>(text.size()));
    w.writeBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  return w.release();
}

TEST(NoteMapTest, LoadKeepsTheLaterOfEqualKeys) {
  const auto bytes = StoredMap(1, {{4, "a"}, {2, "b"}, {4, "c"}});
  Archive::Reader r(bytes);
  NoteMap map(2);
  ASSERT_TRUE(map.Load(r));
  EXPECT_EQ(map.Entries(), (std::vector<NoteMap::Entry>{{2, "b"}, {4, "c"}}));
}

TEST(NoteMapTest, LoadMergesIntoHeldEntriesAndTakesTheStoredKind) {
  NoteMap map(3);
  map.Set(1, "held");
  map.Set(4, "old");
  // Load does not clear the map first: key 1 stays, key 4 is overwritten, key 0 goes in front, and
  // kind 3 gives way to 6.
  const auto bytes = StoredMap(6, {{4, "new"}, {0, "first"}});
  Archive::Reader r(bytes);
  ASSERT_TRUE(map.Load(r));
  EXPECT_EQ(map.Kind(), 6);
  EXPECT_EQ(map.Entries(), (std::vector<NoteMap::Entry>{{0, "first"}, {1, "held"}, {4, "new"}}));
}

TEST(NoteMapTest, LoadSortsEntriesAndDropsEmptyTexts) {
  const auto bytes = StoredMap(26, {{7, "b"}, {2, ""}, {0, "a"}});
  Archive::Reader r(bytes);
  NoteMap map(2);
  ASSERT_TRUE(map.Load(r));
  // A dropped entry must still be read in full, or the entry after it would start at the wrong
  // byte.
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(map.Kind(), 26);
  EXPECT_EQ(Keys(map), (std::vector<int>{0, 7}));
}

TEST(NoteMapTest, AStoredTextEndsAtItsFirstNul) {
  // Kind 6, three entries: "AB", NUL, "C" (cut to "AB"); a NUL first (dropped);
  // "Z" (kept whole).
  const std::vector<std::uint8_t> bytes = {
      0x03, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,  // count 3, kind 6
      0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x41, 0x42, 0x00, 0x43,  // key 1
      0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x44,              // key 2
      0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x5A,                    // key 3
  };
  Archive::Reader r(bytes);
  NoteMap map(2);
  ASSERT_TRUE(map.Load(r));
  // The stored length, not the NUL, decides how far to read: the "C" after key 1's NUL is consumed
  // though it is not kept.
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(map.Entries(), (std::vector<NoteMap::Entry>{{1, "AB"}, {3, "Z"}}));
}

TEST(NoteMapTest, DamagedRecordsAreRefused) {
  // The declared count and length are independent of the bytes really written, so a head can
  // promise more than follows. Kind 1 and key 0 are fixed.
  const auto record = [](int count, int length, int bytes) {
    Archive::Writer w;
    w.writeInt32(count);
    w.writeInt32(1);
    w.writeInt32(0);
    w.writeInt32(length);
    w.writeBytes(std::vector<std::uint8_t>(static_cast<std::size_t>(bytes), 'x'));
    return w.release();
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"negative count", record(-1, 1, 1)},
      {"count beyond the bytes left", record(1000, 1, 1)},
      {"negative length", record(1, -1, 1)},
      {"text over 1999 bytes", record(1, 2000, 2000)},
      {"text cut short", record(1, 10, 3)},
      {"head cut short", {1, 0, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    Archive::Reader r(c.bytes);
    NoteMap map(1);
    EXPECT_FALSE(map.Load(r)) << c.what;
    // Failure also has to show on the reader, not just in Load's result.
    EXPECT_FALSE(r.ok()) << c.what;
  }
  // 1999 bytes is the longest text accepted; the table above refuses 2000 even with every byte
  // present.
  const auto longest = record(1, 1999, 1999);
  Archive::Reader r(longest);
  NoteMap map(1);
  EXPECT_TRUE(map.Load(r));
  EXPECT_EQ(map.Get(0).size(), 1999u);
}

TEST(NoteMapTest, OverlongTextIsCutSoThatItReadsBack) {
  NoteMap map(1);
  map.Set(0, std::string(2500, 'x'));
  // A two-byte character across the limit is dropped whole.
  map.Set(1, std::string(1998, 'y') + "\xD6\xD0");
  // Key 1 was given 1998 + 2 = 2000 bytes. A plain cut at 1999 would keep 0xD6 without its second
  // byte, so the text ends at 1998 instead.
  EXPECT_EQ(map.Get(0).size(), 1999u);
  EXPECT_EQ(map.Get(1), std::string(1998, 'y'));
  Archive::Writer w;
  map.Save(w);
  Archive::Reader r(w.bytes());
  NoteMap back(5);
  ASSERT_TRUE(back.Load(r));
  EXPECT_EQ(back.Entries(), map.Entries());
}

}  // namespace
}  // namespace qm::tests
