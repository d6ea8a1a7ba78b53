/*
 * Drives an INI-style profile from text or a file, through typed lookups and edits, and back to
 * text. Lookups ignore case and the first value of a repeated key wins, while output keeps the
 * first spelling and the order of first appearance. Damaged input costs only the lines concerned,
 * and a missing file acts as an empty profile. The file tests work inside a temporary folder that
 * the fixture creates and deletes for each test.
 */
#include <core/platform/ProfileFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace qm::tests {
namespace {

namespace fs = std::filesystem;

class ProfileFileTest : public ::testing::Test {
 protected:
  ProfileFileTest() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // that ends with them.
    std::string pattern = (fs::temp_directory_path() / "qm-profile-XXXXXX").string();
    mDir = ::mkdtemp(pattern.data());
  }
  ~ProfileFileTest() override { fs::remove_all(mDir); }

  static std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path mDir;
};

// Mixes valid lines with ones the parser must drop: a key before any section, a line without an
// equals sign, a second "baud" and a header without its closing bracket. The last header differs
// from the first only in case.
const char* const kSample =
    "; settings of the link\r\n"
    "orphan=before any section\r\n"
    "[Port]\r\n"
    "  Name = COM3  \r\n"
    "Baud=19200\r\n"
    "this line is garbage\r\n"
    "baud=9600\r\n"
    "Label=\"  spaced  \"\r\n"
    "[ Network ]\r\n"
    "# address of the relay\r\n"
    "Address=127.0.1.10\r\n"
    "[broken\r\n"
    "[port]\r\n"
    "Parity=2\r\n";

TEST_F(ProfileFileTest, testParseIsCaseInsensitiveAndKeepsFirstValues) {
  const ProfileFile profile = ProfileFile::parse(kSample);
  EXPECT_EQ(profile.sections(), (std::vector<std::string>{"Port", "Network"}));
  EXPECT_EQ(profile.getString("PORT", "name"), "COM3");
  EXPECT_EQ(profile.getInt("port", "BAUD", 0), 19200);  // the first of two keys counts
  // The quotes protect the outer spaces. Unquoted values such as COM3 lose theirs.
  EXPECT_EQ(profile.getString("Port", "Label"), "  spaced  ");
  EXPECT_EQ(profile.getString("network", "address"), "127.0.1.10");
  // A repeated section continues the first one.
  EXPECT_EQ(profile.getInt("Port", "Parity", -1), 2);
  EXPECT_EQ(profile.keys("Port"), (std::vector<std::string>{"Name", "Baud", "Label", "Parity"}));
  // A key ahead of the first header is discarded, not filed under an empty section name.
  EXPECT_FALSE(profile.hasKey("", "orphan"));
  EXPECT_FALSE(profile.hasSection("broken"));
  EXPECT_EQ(profile.getString("Port", "missing", "fallback"), "fallback");
}

TEST_F(ProfileFileTest, testIntValuesUseTheCLocale) {
  const ProfileFile profile = ProfileFile::parse(
      "[N]\nneg=-12\nplus=+7\ntrail=12abc\nword=abc\nhuge=99999999999\nempty=\nfrac=1,5\n");
  EXPECT_EQ(profile.getInt("N", "neg", 0), -12);
  EXPECT_EQ(profile.getInt("N", "plus", 0), 7);
  // Parsing stops at the first character that is no digit, so "12abc" gives 12 and "1,5" gives 1.
  // The default is returned when no digits lead the value, as with "abc" and the empty one.
  EXPECT_EQ(profile.getInt("N", "trail", 0), 12);
  EXPECT_EQ(profile.getInt("N", "word", 5), 5);
  // The value does not fit an int, so the default is returned instead of a clamped or wrapped
  // number.
  EXPECT_EQ(profile.getInt("N", "huge", 5), 5);
  EXPECT_EQ(profile.getInt("N", "empty", 5), 5);
  EXPECT_EQ(profile.getInt("N", "frac", 0), 1);
  EXPECT_EQ(profile.getInt("N", "absent", 42), 42);
}

TEST_F(ProfileFileTest, testRoundTripKeepsOrderCommentsAndValues) {
  const fs::path path = mDir / "zprcomfile.ini";
  std::ofstream(path, std::ios::binary) << kSample;

  ProfileFile profile = ProfileFile::load(path.string());
  EXPECT_TRUE(profile.setString("port", "NAME", "TCPIP"));  // replaces, spelling kept
  // "Port" is a key of Network here and must not be confused with the section of that name.
  EXPECT_TRUE(profile.setInt("Network", "Port", -502));
  EXPECT_TRUE(profile.setString("Search", "Mac1", "00-11-22-33-44-55"));
  EXPECT_TRUE(profile.setString("Search", "Label1", " "));
  ASSERT_TRUE(profile.save(path.string()));

  // Dropped lines do not come back, line ends become a plain newline, and Parity joins the first
  // [Port] block. Quotes are written where outer spaces would otherwise be lost, as in Label1.
  const std::string expected =
      "; settings of the link\n"
      "\n[Port]\nName=TCPIP\nBaud=19200\nLabel=\"  spaced  \"\nParity=2\n"
      "\n[Network]\n# address of the relay\nAddress=127.0.1.10\nPort=-502\n"
      "\n[Search]\nMac1=00-11-22-33-44-55\nLabel1=\" \"\n";
  EXPECT_EQ(readAll(path), expected);

  const ProfileFile again = ProfileFile::load(path.string());
  // Writing the loaded result again gives the same text, so repeated saves do not pile up blank
  // lines or quotes.
  EXPECT_EQ(again.serialize(), expected);
  EXPECT_EQ(again.getString("PORT", "name"), "TCPIP");
  EXPECT_EQ(again.getInt("network", "port", 0), -502);
  EXPECT_EQ(again.getString("search", "label1"), " ");
  // A successful save leaves no temporary file beside the target.
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(ProfileFileTest, testMissingFileIsEmptyProfile) {
  const ProfileFile profile = ProfileFile::load((mDir / "absent.ini").string());
  EXPECT_TRUE(profile.sections().empty());
  EXPECT_EQ(profile.serialize(), "");
  EXPECT_EQ(profile.getInt("Port", "Baud", 19200), 19200);
}

TEST_F(ProfileFileTest, testUnstorableNamesAndValuesAreRefused) {
  ProfileFile profile;
  EXPECT_FALSE(profile.setString("", "key", "v"));
  EXPECT_FALSE(profile.setString("Sec]tion", "key", "v"));
  EXPECT_FALSE(profile.setString("Section", "", "v"));
  EXPECT_FALSE(profile.setString("Section", "a=b", "v"));
  EXPECT_FALSE(profile.setString("Section", ";key", "v"));
  EXPECT_FALSE(profile.setString("Section", " key", "v"));
  EXPECT_FALSE(profile.setString("Section", "key", "two\nlines"));
  // With "key=" in front, the line would exceed the limit and be skipped on the next load, so it
  // is refused at once.
  EXPECT_FALSE(profile.setString("Section", "key", std::string(ProfileFile::kMaxLineLength, 'x')));
  EXPECT_TRUE(profile.sections().empty());
}

TEST_F(ProfileFileTest, testOverlongLinesAndRemovals) {
  const std::string longValue(ProfileFile::kMaxLineLength, 'x');
  ProfileFile profile =
      ProfileFile::parse("[A]\nlong=" + longValue + "\nshort=1\n[B]\nk=v\n");
  EXPECT_FALSE(profile.hasKey("A", "long"));
  EXPECT_TRUE(profile.hasKey("A", "short"));

  EXPECT_TRUE(profile.removeKey("a", "SHORT"));
  EXPECT_FALSE(profile.removeKey("a", "short"));
  EXPECT_TRUE(profile.removeSection("b"));
  EXPECT_FALSE(profile.hasSection("B"));
  // Section A stays although it has no keys left, and no blank line precedes a header that opens
  // the text.
  EXPECT_EQ(profile.serialize(), "[A]\n");
}

TEST_F(ProfileFileTest, testOversizedFileIsReadUpToItsLimit) {
  const fs::path path = mDir / "big.ini";
  {
    std::ofstream out(path, std::ios::binary);
    out << "[A]\nfirst=1\n";
    const std::string filler = "; " + std::string(1000, '-') + "\n";
    // Filler lines are 1003 bytes. The loop ends with at most that much room below the limit, so
    // the 2005-byte "cut" line has to cross it.
    while (static_cast<std::size_t>(out.tellp()) + filler.size() < ProfileFile::kMaxFileSize)
      out << filler;
    // A line that starts below the limit and ends beyond it.
    out << "cut=" << std::string(2000, '7') << "\nlast=2\n";
  }
  const ProfileFile profile = ProfileFile::load(path.string());
  EXPECT_EQ(profile.getInt("A", "first", 0), 1);
  // The line severed by the limit is dropped whole. Keeping its first part would yield a plausible
  // but shortened value.
  EXPECT_FALSE(profile.hasKey("A", "cut"));
  EXPECT_FALSE(profile.hasKey("A", "last"));
}

TEST_F(ProfileFileTest, testSaveToUnwritablePlaceFails) {
  const ProfileFile profile = ProfileFile::parse("[A]\nk=v\n");
  // Saving reports failure instead of creating the missing parent folder.
  EXPECT_FALSE(profile.save((mDir / "no-such-dir" / "x.ini").string()));
}

}  // namespace
}  // namespace qm::tests
