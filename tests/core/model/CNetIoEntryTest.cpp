/*
 * Checks how a network I/O row turns its kind and index into operand text, when its address counts
 * as empty, and which fields Assign copies. The operand is the kind's letters followed by the
 * index in upper-case hex, padded to two digits; kinds 0 and 3 give a single space and drop the
 * index.
 */
#include <core/model/CNetIoEntry.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

struct OperandCase {
  int kind;
  int index;
  const char* letters;
  const char* indexText;
  const char* operand;
};

TEST(CNetIoEntryTest, testOperandTexts) {
  // clang-format off
  const OperandCase cases[] = {
      {0,    1, " ",  "01", " "},
      {31, 240, "DR", "F0", "DRF0"},
      {29,   3, "AT", "03", "AT03"},
      {6,   63, "M",  "3F", "M3F"},
      {40,  15, "LG", "0F", "LG0F"},
      {3,    5, " ",  "05", " "},      // kind 3 has no letters
      {1,  300, "I",  "12C", "I12C"},  // wider than two digits: all digits kept
  };
  // clang-format on
  for (const OperandCase& c : cases) {
    CNetIoEntry entry;
    entry.m_nKind = c.kind;
    entry.m_nIndex = c.index;
    EXPECT_EQ(entry.KindLetters(), c.letters) << c.kind;
    EXPECT_EQ(entry.IndexText(), c.indexText) << c.index;
    EXPECT_EQ(entry.OperandText(), c.operand) << c.kind << '/' << c.index;
  }
}

TEST(CNetIoEntryTest, testDefaultsAndAddress) {
  CNetIoEntry entry;
  EXPECT_EQ(entry.m_strIp, "0.0.0.0");
  EXPECT_TRUE(entry.IsAddressEmpty());
  entry.m_abIp[3] = 1;
  EXPECT_FALSE(entry.IsAddressEmpty());
}

TEST(CNetIoEntryTest, testAssignKeepsText) {
  CNetIoEntry source;
  source.m_strIp = "127.168.1.7";
  source.m_abIp = {127, 168, 1, 7};
  source.m_nKind = 30;
  source.m_nIndex = 4;
  source.m_nRemoteNo = 3;
  source.m_strText = "source text";

  CNetIoEntry target;
  // The target gets a text of its own first, so that a copied m_strText would show.
  target.m_strText = "target text";
  target.Assign(source);
  EXPECT_EQ(target.m_strIp, source.m_strIp);
  EXPECT_EQ(target.m_abIp, source.m_abIp);
  EXPECT_EQ(target.m_nKind, 30);
  EXPECT_EQ(target.m_nIndex, 4);
  EXPECT_EQ(target.m_nRemoteNo, 3);
  EXPECT_EQ(target.m_strText, "target text");
}

}  // namespace
}  // namespace qm::tests
