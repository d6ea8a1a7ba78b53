/*
 * Checks the table of notes kept for operands: the mapping between prefixes and kind numbers, the
 * lookup of a note by its key text, and the stored form. A key text such as T1F splits into a
 * prefix, which gives the kind, and a hexadecimal number that starts at 01. The list of that kind
 * holds the note at position number - 1.
 */
#include <core/model/CElemNote.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

TEST(CElemNoteTest, PrefixesGiveCommentKinds) {
  const struct {
    const char* prefix;
    int kind;
  } cases[] = {
      {"AS", 20}, {"AR", 24}, {"AT", 24}, {"C", 9},   {"c", 9},   {"CV", 39},  {"DR", 26},
      {"DX", 0},  {"F", 32},  {"f", 32},  {"G", 11},  {"g", 11},  {"H", 12},  {"I", 1},
      {"i", 1},   {"II", 1},  {"J", 34},  {"K", 35},  {"LG", 33}, {"L", 14},  {"l", 0},
      {"MD", 21}, {"MX", 23}, {"MU", 27}, {"MV", 38},  {"M", 6},   {"m", 6},   {"N", 7},
      {"PI", 22}, {"P", 13},  {"p", 0},   {"Q", 4},   {"R", 10},  {"S", 25},  {"s", 0},
      {"T", 8},   {"X", 2},   {"Y", 5},   {"Z", 3},   {"a", 0},   {"d", 0},   {"#", 0},
  };
  for (const auto& c : cases) {
    // For a one-letter prefix the second character passed is the string's terminating zero. A
    // two-letter match goes ahead of the single letter: CV is 39, not the 9 of C, while DX matches
    // nothing and gives 0.
    EXPECT_EQ(OperandTypeFromPrefix(c.prefix[0], c.prefix[1]), c.kind) << c.prefix;
  }
}

TEST(CElemNoteTest, KindsGivePrefixes) {
  const struct {
    int kind;
    const char* prefix;
  } cases[] = {{1, "I"},   {2, "X"},   {7, "N"},   {14, "L"},  {20, "AS"}, {21, "MD"},
               {22, "PI"}, {23, "MX"}, {24, "AR"}, {25, "S"},  {26, "DR"}, {0, "I"},
               {15, "I"},  {19, "I"},  {27, "I"},  {32, "I"},  {33, "I"},  {-3, "I"}};
  // This is not a full inverse of the mapping above: 27, 32 and 33 are real kinds but fall back to
  // I, and AT comes back as AR because both are 24.
  for (const auto& c : cases) EXPECT_EQ(OperandPrefixFromType(c.kind), c.prefix) << c.kind;
}

class CElemNoteFixture : public ::testing::Test {
protected:
  void SetUp() override {
    notes.AddList(1).Set(0, "start");
    // Positions count from 0, so 0x1E belongs to T1F and 0xEF to DRF0.
    notes.AddList(8).Set(0x1E, "delay");
    notes.AddList(26).Set(0xEF, "last register");
  }
  CElemNote notes;
};

TEST_F(CElemNoteFixture, KeyTextsNameNotes) {
  const struct {
    const char* text;
    const char* note;
  } cases[] = {
      {"I01", "start"}, {"i01", "start"},         {"II01", "start"}, {"T1F", "delay"},
      {"t1F", "delay"}, {"DRF0", "last register"}, {"T1G", ""},      {"DX01", ""},
      {"l01", ""},      {"I02", ""},               {"I", ""},         {"", ""},
      {"I 1", "start"}, {"I+1", "start"},          {"I0x", ""},
  };
  // A space or a plus sign before the digits is tolerated, so both of those spellings find the
  // note of I01.
  for (const auto& c : cases) EXPECT_EQ(notes.GetNoteByText(c.text), c.note) << c.text;
}

TEST_F(CElemNoteFixture, StoredFormRoundTripsAndAppends) {
  Archive::Writer w;
  notes.SaveNotes(w);
  CElemNote loaded;
  loaded.AddList(1).Set(0, "older");
  Archive::Reader r(w.bytes());
  // Loading adds to the lists already there: one plus three gives four, which is why the loop
  // below compares with position i + 1.
  ASSERT_TRUE(loaded.LoadNotes(r));
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(loaded.Lists().size(), 4u);
  // The map that was there first still answers for its kind.
  EXPECT_EQ(loaded.GetNoteByText("I01"), "older");
  EXPECT_EQ(loaded.GetNoteByText("DRF0"), "last register");
  for (std::size_t i = 0; i < notes.Lists().size(); ++i) {
    EXPECT_EQ(loaded.Lists()[i + 1]->Kind(), notes.Lists()[i]->Kind());
    EXPECT_EQ(loaded.Lists()[i + 1]->Entries(), notes.Lists()[i]->Entries());
  }
}

TEST(CElemNoteTest, MoveAndConvertNotesKeepApartFromNetworkNotes) {
  // The symbol table keeps NI and NQ symbols under 36 and 37.
  CElemNote notes;
  notes.AddList(NoteKind::NI).Set(0, "net in");
  notes.AddList(NoteKind::NQ).Set(0, "net out");
  EXPECT_EQ(notes.GetNoteByText("MV01"), "");
  EXPECT_EQ(notes.GetNoteByText("CV01"), "");
  // MV and CV are kinds 38 and 39; if they shared 36 and 37, MV01 would answer with the note of a
  // network input.
  notes.AddList(OperandTypeFromPrefix('M', 'V')).Set(0, "move");
  notes.AddList(OperandTypeFromPrefix('C', 'V')).Set(0, "convert");
  EXPECT_EQ(notes.FindList(36)->Get(0), "net in");
  EXPECT_EQ(notes.FindList(37)->Get(0), "net out");
  EXPECT_EQ(notes.GetNoteByText("MV01"), "move");
  EXPECT_EQ(notes.GetNoteByText("CV01"), "convert");
}

TEST(CElemNoteTest, EmptyTableStoresFourZeroBytes) {
  CElemNote notes;
  Archive::Writer w;
  notes.SaveNotes(w);
  EXPECT_EQ(w.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(CElemNoteTest, DamagedTablesAreRefused) {
  const std::vector<std::vector<std::uint8_t>> cases = {
      {0xFF, 0xFF, 0xFF, 0xFF},                    // negative map count
      {2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},       // two maps announced, one there
      {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0},  // entry cut short
  };
  for (const auto& bytes : cases) {
    CElemNote notes;
    Archive::Reader r(bytes);
    EXPECT_FALSE(notes.LoadNotes(r));
    // The reader has to be marked as failed too, so that a caller that looks only at the reader
    // notices the refusal.
    EXPECT_FALSE(r.ok());
  }
}

}  // namespace
}  // namespace qm::tests
