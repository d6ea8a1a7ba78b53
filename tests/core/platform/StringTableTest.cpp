/*
 * Looks up interface texts by number in two languages, first from the compiled-in table, then with
 * an edition file laid over it. An edition entry hides the built-in text of the same number or
 * adds a new one, and clearing the edition uncovers the built-in text again. A lookup uses the
 * language passed in, or else the one set on the table. Bad edition lines are reported by number
 * and do not stop the load.
 */
#include <core/platform/StringTable.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace qm::tests {
namespace {

namespace fs = std::filesystem;

// --- Compiled-in texts ----------------------------------------------------------

struct KnownText {
  int id;
  const char* english;
  const char* chinese;  ///< what the Chinese lookup gives (English when none)
};

// GoogleTest finds this overload by argument-dependent lookup and shows the text number in place
// of a raw byte dump of the struct.
void PrintTo(const KnownText& c, std::ostream* os) { *os << "text " << c.id; }

class StringTableKnownTest : public ::testing::TestWithParam<KnownText> {};

TEST_P(StringTableKnownTest, testLookupInBothLanguages) {
  const KnownText& t = GetParam();
  StringTable table;
  EXPECT_TRUE(table.contains(t.id));
  EXPECT_EQ(table.text(t.id), t.english);
  // Naming a language applies to this lookup only. The table's own language changes with
  // setLanguage below.
  EXPECT_EQ(table.text(t.id, Language::Chinese), t.chinese);
  table.setLanguage(Language::Chinese);
  EXPECT_EQ(table.text(t.id), t.chinese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, StringTableKnownTest, ::testing::Values(
    KnownText{61504, "HALM", "HALM"},
    KnownText{61575, "Frame error ( no STX, EXT, CSM error, CMD error)",
                     "Frame error ( no STX, EXT, CSM error, CMD error)"},
    KnownText{61576, "Run mode and command disable", "运行模式命令无效"},
    KnownText{61582, "Commands do not match RVO edit mode", "命令与QM2编辑模式不匹配"},
    KnownText{61586, "Communication error!!!", "通信错误!!!"},
    KnownText{61585, "Replace the PC software's ID number with the module's ID number?",
                     "是否将PC软件ID号替换为模块ID号?"},
    KnownText{61594, "QM2 is running!!\nWriting needs \"STOP\" mode!!",
                     "QM2正在运行!!\n写入操作必须在 \"停止\"模式!!"},
    KnownText{62448, "Can not  find the relative files,You should reinstall QM3!",
                     "Can not  find the relative files,You should reinstall QM3!"}));
// clang-format on

TEST(StringTableTest, testUnknownNumberIsEmpty) {
  StringTable table;
  // The text of an unknown number is simply empty, so contains is what tells it from a known one.
  EXPECT_FALSE(table.contains(12345));
  EXPECT_EQ(table.text(12345), "");
  EXPECT_EQ(table.text(12345, Language::Chinese), "");
}

TEST(StringTableTest, testBuiltinTableIsSortedAndComplete) {
  // Numbers must rise strictly from entry to entry, which rules out duplicates as well as
  // disorder.
  const auto table = detail::builtinStrings();
  ASSERT_FALSE(table.empty());
  for (std::size_t i = 1; i < table.size(); ++i)
    EXPECT_LT(table[i - 1].id, table[i].id) << "at entry " << i;
  // Every device error text of the reply digits 1 to 9.
  StringTable strings;
  // The nine texts are not contiguous: eight run from 61575 to 61582, and the ninth is 61586.
  for (int id = 61575; id <= 61582; ++id) EXPECT_TRUE(strings.contains(id)) << id;
  EXPECT_TRUE(strings.contains(61586));
}

TEST(StringTableTest, testLoadStringFollowsTheProgramLanguage) {
  // LoadString reads this process-wide table, not a local one. English is set last, so tests that
  // run later in the same process do not inherit Chinese.
  StringTable& table = StringTable::instance();
  table.setLanguage(Language::Chinese);
  EXPECT_EQ(LoadString(61590), "离线");
  table.setLanguage(Language::English);
  EXPECT_EQ(LoadString(61590), "Offline");
}

// --- Edition file ---------------------------------------------------------------

class StringTableEditionTest : public ::testing::Test {
 protected:
  StringTableEditionTest() {
    std::string pattern = (fs::temp_directory_path() / "qm-strings-XXXXXX").string();
    mDir = ::mkdtemp(pattern.data());
  }
  ~StringTableEditionTest() override { fs::remove_all(mDir); }

  std::string writeFile(const std::string& content) const {
    const fs::path path = mDir / StringTable::kEditionFileName;
    // The temporary stream closes at the end of this statement, so the content is fully on disk
    // before the path is handed out.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  fs::path mDir;
  // GoogleTest builds a new fixture for each test, so an edition loaded in one cannot leak into
  // the next.
  StringTable mTable;
};

TEST_F(StringTableEditionTest, testEditionReplacesAndAddsTexts) {
  const std::string path = writeFile(
      "# edition texts\n"
      "61504\tYRE\n"
      "61586\tLink lost\t链接丢失\r\n"
      "62662\tEdition mode\t\n"
      "61517\tTab\\there\\nnext\\\\\t\n");
  const StringTable::EditionLoadResult result = mTable.LoadEditionFile(path);
  EXPECT_TRUE(result.opened);
  // The comment line counts neither as loaded nor as a problem.
  EXPECT_EQ(result.loaded, 4);
  EXPECT_TRUE(result.problems.empty());

  EXPECT_EQ(mTable.text(61504), "YRE");
  // An edition text without Chinese falls back to the edition's English.
  EXPECT_EQ(mTable.text(61504, Language::Chinese), "YRE");
  // The line ends in CR LF. The CR must not become part of the last column.
  EXPECT_EQ(mTable.text(61586, Language::Chinese), "链接丢失");
  EXPECT_TRUE(mTable.contains(62662));
  EXPECT_EQ(mTable.text(62662), "Edition mode");
  EXPECT_EQ(mTable.text(61517), "Tab\there\nnext\\");
  EXPECT_EQ(mTable.text(61590), "Offline");  // untouched texts stay

  // Replaced texts return to their built-in wording, and numbers that only the edition had
  // disappear.
  mTable.clearEdition();
  EXPECT_EQ(mTable.text(61504), "HALM");
  EXPECT_FALSE(mTable.contains(62662));
}

TEST_F(StringTableEditionTest, testBadLinesAreSkippedAndReported) {
  // The text alone reaches the limit, and the number with its tab pushes the line past it.
  const std::string longLine = "61504\t" + std::string(StringTable::kMaxLineLength, 'x') + "\n";
  const std::string path = writeFile(
      "61504\tno tab here and\n" +                  // line 1: kept, has a tab
      std::string("61586 Link lost\n") +            // line 2: no tab
      "99999\tToo big\t\n" +                        // line 3: bad number
      "61590\tBad\\q\t\n" +                         // line 4: bad escape
      longLine +                                    // line 5: too long
      "61592\tOn line\t\n");                        // line 6: kept
  const StringTable::EditionLoadResult result = mTable.LoadEditionFile(path);
  EXPECT_EQ(result.loaded, 2);
  ASSERT_EQ(result.problems.size(), 4u);
  EXPECT_EQ(result.problems[0].rfind("line 2:", 0), 0u) << result.problems[0];
  EXPECT_EQ(result.problems[1].rfind("line 3:", 0), 0u) << result.problems[1];
  EXPECT_EQ(result.problems[2].rfind("line 4:", 0), 0u) << result.problems[2];
  EXPECT_EQ(result.problems[3].rfind("line 5:", 0), 0u) << result.problems[3];
  EXPECT_EQ(mTable.text(61592), "On line");
  EXPECT_EQ(mTable.text(61586), "Communication error!!!");
}

TEST_F(StringTableEditionTest, testMissingOrOversizedFileLeavesBaseTexts) {
  // An edition is loaded first to show that a failed load also discards it: the base text is back,
  // not YRE.
  mTable.loadEditionText("61504\tYRE\n");
  const auto missing = mTable.LoadEditionFile((mDir / "none.tsv").string());
  EXPECT_FALSE(missing.opened);
  EXPECT_EQ(mTable.text(61504), "HALM");

  const std::string path =
      writeFile("61504\tYRE\n" + std::string(StringTable::kMaxEditionFileSize, '#'));
  const auto oversized = mTable.LoadEditionFile(path);
  // The first line is valid on its own, yet a file over the size limit is refused whole instead of
  // being read up to the limit.
  EXPECT_EQ(oversized.loaded, 0);
  ASSERT_EQ(oversized.problems.size(), 1u);
  EXPECT_NE(oversized.problems[0].find("larger than"), std::string::npos);
  EXPECT_EQ(mTable.text(61504), "HALM");
}

TEST_F(StringTableEditionTest, testProblemListIsBounded) {
  std::string content;
  for (std::size_t i = 0; i < StringTable::kMaxReportedProblems * 3; ++i) content += "junk\n";
  const auto result = mTable.loadEditionText(content);
  // Three times as many bad lines go in, but the list stops at one entry above the limit, so a
  // junk file cannot make it grow with its length.
  EXPECT_EQ(result.problems.size(), StringTable::kMaxReportedProblems + 1);
}

}  // namespace
}  // namespace qm::tests
