/*
 * Runs the catalogue reader on texts in memory, on files in a temporary folder and on the shipped
 * catalogue. ParseDescriptions cuts one text into a block per model, ParseModelTypes reads one
 * record of counts per model, and Read does both for a generation and returns a status with the
 * data. The last tests also load the shipped files through CProgramBase and follow device codes to
 * catalogue entries and back, so the two files and the code tables have to agree.
 */
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>
#include <core/model/CProgramBase.h>
#include <core/model/DeviceModelCodes.h>
#include <core/model/ModelCatalogue.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// The order of these labels is the order of the fields in a record. The short-file test relies on
// it: cutting at "Marker=" leaves exactly the name and the first three counts.
const char* const kFieldNames[] = {
    "Input", "Analog input", "Output", "Marker", "N Marker", "X",  "Y",  "L",  "H",
    "PWM",   "Shift",        "RTC",    "Timer",  "Counter",  "Comparator Analog",
    "1KHz Input", "AS", "MD", "PID", "MX", "AR", "Z", "AT", "AQ", "DR"};

/// One model-type record; every count 1 unless given.
std::string TypRecord(const std::string& name,
                      const std::map<std::string, long long>& counts = {}) {
  std::string text = "Mode=" + name + "\n";
  // Counts are looked up by label, so a key that is not in kFieldNames has no effect and its field
  // stays 1.
  for (const char* field : kFieldNames) {
    const auto it = counts.find(field);
    text += std::string(field) + "=" + std::to_string(it != counts.end() ? it->second : 1) + "\n";
  }
  return text;
}

// Lines are numbered from 0, which lets a test see at which file line a model's block begins.
std::string DescriptionLines(int count, const std::string& prefix) {
  std::string text;
  for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\n";
  return text;
}

int LineEnds(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// ---- Description file ------------------------------------------------------------

TEST(ModelCatalogueTest, testDescriptionsOfElevenLines) {
  std::vector<std::string> texts;
  std::string error;
  ASSERT_TRUE(ModelCatalogue::ParseDescriptions("Total=3\n" + DescriptionLines(33, "line "), texts, error));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], DescriptionLines(11, "line "));
  for (const std::string& text : texts) EXPECT_EQ(LineEnds(text), 11);
  EXPECT_EQ(texts[2].substr(0, 8), "line 22\n");
}

TEST(ModelCatalogueTest, testDescriptionFileEndingEarlyGivesBlanks) {
  std::vector<std::string> texts;
  std::string error;
  ASSERT_TRUE(ModelCatalogue::ParseDescriptions("Total=2\n" + DescriptionLines(16, "x"), texts, error));
  ASSERT_EQ(texts.size(), 2u);
  // The first model takes x0 to x10 and leaves five lines for the second. Each of its six missing
  // lines is filled by a single blank without a line end.
  EXPECT_EQ(texts[1], "x11\nx12\nx13\nx14\nx15\n      ");
}

TEST(ModelCatalogueTest, testLongLineIsCutAt42) {
  const std::string fifty(50, 'w');
  std::vector<std::string> texts;
  std::string error;
  ASSERT_TRUE(ModelCatalogue::ParseDescriptions(
      "Total=2\n" + fifty + "\n" + DescriptionLines(10, "a") + DescriptionLines(11, "b"), texts, error));
  // The cut line takes two of the 11 pieces, so the model ends one file line early
  // and the next model starts with that line.
  EXPECT_EQ(texts[0], std::string(42, 'w') + std::string(8, 'w') + "\n" + DescriptionLines(9, "a"));
  EXPECT_EQ(texts[1].substr(0, 3), "a9\n");
  // A line of exactly 41 characters and its line end still fit in one piece.
  ASSERT_TRUE(ModelCatalogue::ParseDescriptions("Total=1\n" + std::string(41, 'k') + "\n",
                                                texts, error));
  // Only one piece could be read, so the other ten of the 11 are one blank each.
  EXPECT_EQ(texts[0], std::string(41, 'k') + "\n" + std::string(10, ' '));
}

TEST(ModelCatalogueTest, testBadHeadersAreRefused) {
  // The header must start at the first character and carry a number in range. Total=0 is not in
  // this list, because Read reports it with a status of its own, Empty.
  for (const char* text : {"", "Count=3\n", "Total=\n", "Total=-1\n", "Total=257\n",
                           " Total=1\n"}) {
    std::vector<std::string> texts{"kept"};
    std::string error;
    EXPECT_FALSE(ModelCatalogue::ParseDescriptions(text, texts, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// ---- Model-type file ----------------------------------------------------------------

TEST(ModelCatalogueTest, testNamesOf19CharactersAndLonger) {
  const std::string nineteen = "ABCDEFGHIJKLMNOPQRS";
  const std::string longer = nineteen + "TUVWX";
  std::vector<CModelType> records;
  const int complete = ModelCatalogue::ParseModelTypes(
      TypRecord(nineteen, {{"DR", 7}}) + TypRecord(longer, {{"DR", 8}}), 2, 0, 240, records);
  EXPECT_EQ(complete, 2);
  EXPECT_EQ(records[0].m_strName, nineteen);
  EXPECT_EQ(records[1].m_strName, nineteen);  // cut to 19; the rest of the record still read
  EXPECT_EQ(records[0].m_nDr, 7);
  EXPECT_EQ(records[1].m_nDr, 8);
  EXPECT_EQ(records[1].m_nCatalogueIndex, 1);
}

TEST(ModelCatalogueTest, testShortFileKeepsPreviousRecordValues) {
  // The second record ends after "Output"; the third is missing.
  std::string second = TypRecord("second", {{"Input", 5}, {"Output", 6}});
  // The first "Marker=" is the Marker field, as "N Marker=" comes after it in the record.
  second.resize(second.find("Marker="));
  std::vector<CModelType> records;
  const int complete = ModelCatalogue::ParseModelTypes(
      TypRecord("first", {{"Marker", 40}, {"Timer", 20}}) + second, 3, 0, 240, records);
  // Only records read to their end are counted, yet the list still gets an entry for each of the
  // three asked for.
  EXPECT_EQ(complete, 1);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].m_strName, "second");
  EXPECT_EQ(records[1].m_nInputs, 5);
  EXPECT_EQ(records[1].m_nOutputs, 6);
  EXPECT_EQ(records[1].m_nMarkers, 40);  // left unread: the first record's value
  // A record starts out with the values of the one before it. The missing third record therefore
  // has the second's name, and a timer count of 20 that the second had itself taken over from the
  // first.
  EXPECT_EQ(records[2].m_strName, "second");
  EXPECT_EQ(records[2].m_nTimers, 20);
  EXPECT_EQ(records[2].m_nCatalogueIndex, 2);
}

TEST(ModelCatalogueTest, testFormatBlanksMatchAnyWhiteSpace) {
  std::string text = TypRecord("spaced", {{"Comparator Analog", 9}});
  text.replace(text.find("Comparator Analog"), 17, "Comparator \n\t Analog");
  // This finds the plain Input field: "Analog input" is spelt with a small i, and "1KHz Input"
  // comes later. Blanks before the number and empty lines after it must both be skipped.
  text.replace(text.find("Input=1\n"), 8, "Input=  1\n\n\n");
  std::vector<CModelType> records;
  EXPECT_EQ(ModelCatalogue::ParseModelTypes(text, 1, 0, 240, records), 1);
  EXPECT_EQ(records[0].m_nComparators, 9);
}

TEST(ModelCatalogueTest, testCountsAreBoundedToTheProgramTables) {
  std::vector<CModelType> records;
  const int complete = ModelCatalogue::ParseModelTypes(
      TypRecord("big", {{"Timer", 99999999999}, {"PWM", -3}, {"DR", 241}}), 1, 0, 240, records);
  // A count out of range is brought to the nearest limit and stored, but its record no longer
  // counts as complete. Timer 99999999999, too large for 32 bits, becomes 31, PWM -3 becomes 0 and
  // DR 241 becomes 240.
  EXPECT_EQ(complete, 0);  // reported
  EXPECT_EQ(records[0].m_nTimers, 31);
  EXPECT_EQ(records[0].m_nPwm, 0);
  EXPECT_EQ(records[0].m_nDr, 240);
}

// Generation 0 takes the MU count as given, even with no L, and gets fixed counts for the other
// kinds. Generation 1 gets 0 for those and keeps MU only if the model has L: 250 stays 250 with L
// = 1 and becomes 0 with L = 0.
TEST(ModelCatalogueTest, testDerivedCounts) {
  struct Case {
    int generation, l, mu;
    int expectedMu, expectedF, expectedJ, expectedLg, expectedCv;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 240, 240, 240, 63, 15, 240},
      {0, 0, 250, 250, 240, 63, 15, 240},
      {1, 0, 250,   0,   0,  0,  0,   0},
      {1, 1, 240, 240,   0,  0,  0,   0},
      {1, 1, 250, 250,   0,  0,  0,   0},
  };
  // clang-format on
  for (const Case& c : cases) {
    CModelType record;
    record.m_nL = c.l;
    ModelCatalogue::SetDerivedCounts(record, c.generation, c.mu);
    EXPECT_EQ(record.m_nMu, c.expectedMu);
    EXPECT_EQ(record.m_nF, c.expectedF);
    EXPECT_EQ(record.m_nJ, c.expectedJ);
    // K has no column of its own, since it must equal J.
    EXPECT_EQ(record.m_nK, c.expectedJ);
    EXPECT_EQ(record.m_nLg, c.expectedLg);
    EXPECT_EQ(record.m_nCv, c.expectedCv);
  }
}

// ---- Reading the files ---------------------------------------------------------------

TEST(ModelCatalogueTest, testReadReportsMissingAndEmptyFiles) {
  // The folder is filled step by step, so each Read depends on the files written before it; the
  // steps can't be reordered.
  TempDir dir;
  CatalogueFiles files = ModelCatalogue::Read(dir.path(), 0, 240);
  EXPECT_EQ(files.status, CatalogueStatus::DescriptionFileMissing);
  EXPECT_FALSE(files.bDescriptionsRead);

  dir.write("VNT3.spe", "Total=1\r\n" + DescriptionLines(11, "d"));
  files = ModelCatalogue::Read(dir.path(), 0, 240);
  EXPECT_EQ(files.status, CatalogueStatus::ModelTypeFileMissing);
  // The descriptions are read first and stay in the result even though the model-type file is
  // missing. Only the header ends in CR LF here, so mixed line ends are covered too.
  ASSERT_TRUE(files.bDescriptionsRead);
  EXPECT_EQ(files.descriptions[0], DescriptionLines(11, "d"));

  std::string crlf;
  // Turns each line end into CR LF. The name must come back as "crlf", without a trailing CR.
  for (char c : TypRecord("crlf")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  dir.write("VNT3.typ", crlf);
  files = ModelCatalogue::Read(dir.path(), 0, 240);
  EXPECT_EQ(files.status, CatalogueStatus::Ok);
  EXPECT_EQ(files.modelTypes.at(0).m_strName, "crlf");

  // The model-type file from the step above is still there, so Empty comes from the zero total and
  // not from a missing file.
  dir.write("VNT3.spe", "Total=0\n");
  EXPECT_EQ(ModelCatalogue::Read(dir.path(), 0, 240).status, CatalogueStatus::Empty);
  // The previous generation reads its own pair.
  EXPECT_EQ(ModelCatalogue::Read(dir.path(), 1, 240).status,
            CatalogueStatus::DescriptionFileMissing);
}

TEST(ModelCatalogueTest, testAFileRewrittenAtOnceIsReadAgainEvenAtTheSameSize) {
  // One reading serves the process while the files stay as they were; a file
  // rewritten within the same tick of the file clock must not be taken for the
  // one read before.
  TempDir dir;
  dir.write("VNT3.spe", "Total=1\n" + DescriptionLines(11, "a"));
  dir.write("VNT3.typ", TypRecord("first"));
  ASSERT_EQ(ModelCatalogue::Read(dir.path(), 0, 240).modelTypes.at(0).m_strName, "first");
  // The new texts are as long as the old ones: "a" and "b" are one letter each, "first" and
  // "other" five. File size alone can't reveal the change.
  dir.write("VNT3.spe", "Total=1\n" + DescriptionLines(11, "b"));
  dir.write("VNT3.typ", TypRecord("other"));
  const CatalogueFiles again = ModelCatalogue::Read(dir.path(), 0, 240);
  EXPECT_EQ(again.descriptions.at(0), DescriptionLines(11, "b"));
  EXPECT_EQ(again.modelTypes.at(0).m_strName, "other");
}

// ---- The catalogue we ship ------------------------------------------------------------

class ShippedCatalogueTest : public ::testing::TestWithParam<int> {
protected:
  const std::string mFolder = ::qm::tests::ShippedCatalogueDir();
};

TEST_P(ShippedCatalogueTest, testParsesWithinLimits) {
  const int generation = GetParam();
  const CatalogueFiles files = ModelCatalogue::Read(mFolder, generation, 240);
  ASSERT_EQ(files.status, CatalogueStatus::Ok) << files.strError;
  // An entry's description and model type share one index, so the two lists must have the same
  // length.
  ASSERT_EQ(files.modelTypes.size(), files.descriptions.size());
  std::set<std::string> names;
  for (const CModelType& record : files.modelTypes) {
    EXPECT_FALSE(record.m_strName.empty());
    EXPECT_LE(record.m_strName.size(), 19u);
    names.insert(record.m_strName);
  }
  // Names are cut to 19 characters on reading, so two longer names that differ only after the 19th
  // would also fail here.
  EXPECT_EQ(names.size(), files.modelTypes.size()) << "model names are unique";
  for (const std::string& text : files.descriptions) EXPECT_EQ(LineEnds(text), 11);
}

TEST_P(ShippedCatalogueTest, testEveryModelCodeMapsToAnEntryAndBack) {
  const int generation = GetParam();
  const bool qm3 = generation == 0;
  // The global edition is the same one that is passed to CatalogueIndexOfCode below, so both
  // directions of the mapping are tested for one edition.
  g_strEdition = "HALM";
  CProgramBase program(mFolder);
  // The generation has to be set before the catalogue is loaded, as each generation has its own
  // pair of files.
  program.m_nGeneration = generation;
  program.LoadModelCatalogue();
  ASSERT_EQ(program.GetCatalogueStatus(), CatalogueStatus::Ok);
  const int count = static_cast<int>(program.m_pModelTypes.size());

  // Every code the edition's table knows names an entry whose code is that code.
  std::set<int> indexesNamed;
  for (int code = 0; code < 128; ++code) {
    const CodeLookup lookup = CatalogueIndexOfCode("HALM", qm3, code);
    // Codes that do not lead to an index are skipped; the count after the loop makes sure that no
    // entry was left out.
    if (lookup.kind != CodeLookup::Kind::Index) continue;
    ASSERT_LT(lookup.nIndex, count) << "code " << code;
    // The table is searched with the low seven bits, while the full device code of generation 0
    // also has bit 128 set: code 5 must come back as 133 there and as 5 in generation 1.
    EXPECT_EQ(program.DeviceCodeOfModel(lookup.nIndex), code + (qm3 ? 128 : 0));
    indexesNamed.insert(lookup.nIndex);
  }
  // The set holds distinct indexes. Two codes can't share an entry, because DeviceCodeOfModel
  // gives one code per entry and the test above would fail for the other. Equal sizes therefore
  // mean one code for each entry.
  EXPECT_EQ(static_cast<int>(indexesNamed.size()), count) << "every entry has a code";

  // The counts fit the features the entry's code promises.
  for (int index = 0; index < count; ++index) {
    const CModelType& m = program.m_pModelTypes[static_cast<std::size_t>(index)];
    const int code = program.DeviceCodeOfModel(index);
    SCOPED_TRACE(m.m_strName);
    // The feature bits must match the counts both ways: a code of 0xA4 (128 + 32 + 4) needs PWM
    // and L counts above 0, and a code without those bits needs both to be 0.
    EXPECT_EQ(m.m_nPwm > 0, (code & 0x04) != 0);
    EXPECT_EQ(m.m_nL > 0, (code & 0x20) != 0);
    // This bit works in one direction only: when set, there may be no analog or fast inputs; when
    // clear, nothing is asked of them.
    if ((code & 0x08) != 0) {
      EXPECT_EQ(m.m_nAnalogInputs, 0);
      EXPECT_EQ(m.m_nFastInputs, 0);
    }
    // Codes below 128 belong to generation 1, where both marker counts may be at most 63.
    if (code < 128) {
      EXPECT_LE(m.m_nMarkers, 63);
      EXPECT_LE(m.m_nNMarkers, 63);
    }
  }
}

// The values are generations, so each TEST_P above runs once for each pair of shipped files.
INSTANTIATE_TEST_SUITE_P(Generations, ShippedCatalogueTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace qm::tests
