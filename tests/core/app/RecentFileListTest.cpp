/*
 * Checks that RecentFileList holds at most four distinct, non-empty paths, newest first, and
 * shortens long ones for display.
 */
#include <core/app/RecentFileList.h>

#include <gtest/gtest.h>

namespace qm::tests {

TEST(RecentFileListTest, KeepsFourMostRecentFirstWithoutDuplicates) {
  RecentFileList list;
  for (const char* path : {"/a.kxp", "/b.kxp", "/c.kxp", "/d.kxp", "/e.kxp"}) list.Add(path);
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/e.kxp", "/d.kxp", "/c.kxp", "/b.kxp"}));
  list.Add("/c.kxp");
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c.kxp", "/e.kxp", "/d.kxp", "/b.kxp"}));
  list.Add("");
  EXPECT_EQ(list.Size(), 4u);
  // Index 3 is the last of four entries; once it is gone the same index is out of range and the
  // second call returns false.
  EXPECT_TRUE(list.Remove(3));
  EXPECT_FALSE(list.Remove(3));
  EXPECT_EQ(list.Entries().back(), "/d.kxp");
}

TEST(RecentFileListTest, AssignDropsEmptyAndDuplicateEntries) {
  RecentFileList list;
  // Four distinct paths fill the list, so the fifth, "/v.kxp", is dropped.
  list.Assign({"", "/x.kxp", "/x.kxp", "/y.kxp", "/z.kxp", "/w.kxp", "/v.kxp"});
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/x.kxp", "/y.kxp", "/z.kxp", "/w.kxp"}));
  EXPECT_EQ(RecentFileList::EntryKey(0), "File1");
}

TEST(RecentFileListTest, DisplayNameShortensLongPathsButKeepsTheFileName) {
  RecentFileList list;
  list.Add("/home/user/projects/plant/line-one/pumps.kxp");
  const std::string shown = list.DisplayName(0);
  EXPECT_EQ(shown.rfind("&1 ", 0), 0u);
  // The length limit covers the path alone, so the three characters of "&1 " are taken off first.
  EXPECT_LE(shown.size() - 3, RecentFileList::kDisplayLength);
  EXPECT_NE(shown.find(".../pumps.kxp"), std::string::npos);
  list.Add("/p.kxp");
  EXPECT_EQ(list.DisplayName(0), "&1 /p.kxp");
  EXPECT_EQ(list.DisplayName(7), "");
}

}  // namespace qm::tests
