/*
 * Writes one-station projects with ProjectFile::Write, inspects or damages the bytes, and checks
 * what ProjectFile::Read makes of them. The layout is a 16-byte header with the station count at
 * offset 12, then a 264-byte record with a 256-byte name and the program kind, then the program
 * body. Header and record are XORed with one key byte and the body is not, so a test that patches
 * a field must scramble the new value too. Names are UTF-8 in memory and GBK in the file.
 */
#include <core/app/ProjectFile.h>
#include <support/TestPaths.h>

#include <core/model/CLADProgram.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <support/FilledLadProgram.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

const std::string kProjectFileCatalogue = ::qm::tests::ShippedCatalogueDir();
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t kKey = ProjectFile::kScrambleKey;

// XOR with the same key both scrambles and restores, so this undoes what Write did. The range from
// at to at + count must lie within the file; nothing here checks it.
Bytes Unscrambled(const Bytes& file, std::size_t at, std::size_t count) {
  Bytes out(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + count));
  for (std::uint8_t& b : out) b ^= kKey;
  return out;
}

std::vector<ProgramEntry> OneStation(const std::string& name) {
  std::vector<ProgramEntry> programs(1);
  programs[0].strName = name;
  programs[0].pProgram = MakeFilledLadProgram(kProjectFileCatalogue, false, false);
  return programs;
}

class ProjectFileTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so the global pointer is null again before each
  // test body.
  ProjectFileTest() { g_pFontFile = nullptr; }
};

TEST_F(ProjectFileTest, HeaderAndRecordsAreScrambledAndBodiesAreNot) {
  std::vector<ProgramEntry> programs = OneStation("Pump");
  const Bytes file = ProjectFile::Write(programs, "HALM").bytes;
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4),
            (Bytes{0xFC ^ kKey, 0xFE ^ kKey, 0x00 ^ kKey, 0x00 ^ kKey}));
  // Offsets 4 to 15, with integers in little-endian order: edition code 1 at 8 and station count 1
  // at 12.
  EXPECT_EQ(Unscrambled(file, 4, 12), (Bytes{0x01, 0x01, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));

  const Bytes record = Unscrambled(file, 16, ProjectFile::kRecordBytes);
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 4), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(std::string(record.begin() + 4, record.begin() + 8), "Pump");
  EXPECT_TRUE(std::all_of(record.begin() + 8, record.begin() + 260, [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(Bytes(record.begin() + 260, record.end()), (Bytes{0, 0, 0, 0}));

  Archive::Writer body;
  LadProgramBody::Write(static_cast<CLADProgram&>(*programs[0].pProgram), body);
  // The body starts at 16 + 264 = 280 and runs unscrambled to the end of the file.
  EXPECT_EQ(Bytes(file.begin() + 16 + ProjectFile::kRecordBytes, file.end()), body.bytes());
}

// A name of exactly 256 bytes fills the field and leaves no room for a terminating zero, so the
// reader must stop at the field's end as well as at a zero.
TEST_F(ProjectFileTest, StationNamesFillTheirFieldAndLongerOnesAreCut) {
  struct Case {
    std::size_t length;
    std::size_t readBack;
    bool warned;
  };
  for (const Case& c : {Case{0, 0, false}, Case{255, 255, false}, Case{256, 256, false}, Case{300, 256, true}}) {
    SCOPED_TRACE(c.length);
    std::string name(c.length, 'n');
    // The different last character shows whether the end survived: at 256 bytes the 'e' sits in
    // the field's last byte, at 300 it is cut off and 256 times 'n' remain.
    if (c.length > 0) name.back() = 'e';
    std::vector<ProgramEntry> programs = OneStation(name);
    const ProjectFile::WriteResult written = ProjectFile::Write(programs, "HALM");
    EXPECT_EQ(written.warnings, c.warned ? std::vector<std::string>{"ERROR5"} : std::vector<std::string>{});
    const ProjectFile::ReadResult read = ProjectFile::Read(written.bytes, kProjectFileCatalogue);
    ASSERT_TRUE(read.bOk) << read.strError;
    EXPECT_EQ(read.programs[0].strName, name.substr(0, c.readBack));
  }
}

TEST_F(ProjectFileTest, StationNamesAreKeptInTheCodePageAndCutAtACharacter) {
  // "站一" and "一楼" in GBK happen to be well-formed UTF-8 as well.
  struct Case {
    const char* name;
    const char* gbk;
  };
  for (const Case& c : {Case{"\xE6\xB3\xB5\xE7\xAB\x99", "\xB1\xC3\xD5\xBE"},    // 泵站
                        Case{"\xE7\xAB\x99\xE4\xB8\x80", "\xD5\xBE\xD2\xBB"},    // 站一
                        Case{"\xE4\xB8\x80\xE6\xA5\xBC", "\xD2\xBB\xC2\xA5"}}) {  // 一楼
    SCOPED_TRACE(c.gbk);
    std::vector<ProgramEntry> programs = OneStation(c.name);
    const ProjectFile::WriteResult written = ProjectFile::Write(programs, "HALM");
    EXPECT_TRUE(written.warnings.empty());
    const Bytes record = Unscrambled(written.bytes, 16, ProjectFile::kRecordBytes);
    EXPECT_EQ(std::string(record.begin() + 4, record.begin() + 9), std::string(c.gbk) + '\0');
    const ProjectFile::ReadResult read = ProjectFile::Read(written.bytes, kProjectFileCatalogue);
    ASSERT_TRUE(read.bOk) << read.strError;
    // The reader has to prefer GBK to UTF-8: D5 BE D2 BB is valid in both, and taken as UTF-8 it
    // would give two other characters.
    EXPECT_EQ(read.programs[0].strName, c.name);
  }

  // 255 ASCII bytes and a character of two: the character does not fit whole.
  const std::string pump = "\xE6\xB3\xB5\xE7\xAB\x99";
  // The two characters need four GBK bytes, which makes 259 in all. A plain cut at 256 would leave
  // B1, half a character, in the last byte.
  std::vector<ProgramEntry> programs = OneStation(std::string(255, 'n') + pump);
  Bytes file = ProjectFile::Write(programs, "HALM").bytes;
  ProjectFile::ReadResult read = ProjectFile::Read(file, kProjectFileCatalogue);
  ASSERT_TRUE(read.bOk) << read.strError;
  EXPECT_EQ(read.programs[0].strName, std::string(255, 'n'));
}

TEST_F(ProjectFileTest, ANameTheCodePageCannotHoldIsWarnedAboutAtSave) {
  const std::string lodz = "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // Łódź: Ł and ź have no GBK code
  std::vector<ProgramEntry> programs = OneStation(lodz);
  const ProjectFile::WriteResult written = ProjectFile::Write(programs, "HALM");
  ASSERT_EQ(written.warnings.size(), 1u);
  EXPECT_NE(written.warnings[0].find(lodz), std::string::npos) << written.warnings[0];
  EXPECT_NE(written.warnings[0].find("\"?\""), std::string::npos) << written.warnings[0];
  const ProjectFile::ReadResult read = ProjectFile::Read(written.bytes, kProjectFileCatalogue);
  ASSERT_TRUE(read.bOk) << read.strError;
  // The ó has a GBK code and survives. The literal is split before the d because d is a hex digit
  // and would be taken into the \xB3 escape.
  EXPECT_EQ(read.programs[0].strName, "?\xC3\xB3" "d?");
}

TEST_F(ProjectFileTest, AnEarlyFileWithAUtf8NameThatIsNoGbkReadsAsUtf8) {
  // "Kraków ✓" as UTF-8: its last byte leaves a GBK pair without a trail byte.
  const std::string krakow = "Krak\xC3\xB3w \xE2\x9C\x93";
  std::vector<ProgramEntry> programs = OneStation("x");
  Bytes file = ProjectFile::Write(programs, "HALM").bytes;
  // The name field starts at 20, after the header and the record's first four bytes. The zeros
  // that followed "x" still end the new name of 11 bytes.
  for (std::size_t i = 0; i < krakow.size(); ++i) file[20 + i] = static_cast<std::uint8_t>(krakow[i]) ^ kKey;
  const ProjectFile::ReadResult read = ProjectFile::Read(file, kProjectFileCatalogue);
  ASSERT_TRUE(read.bOk) << read.strError;
  EXPECT_EQ(read.programs[0].strName, krakow);
}

TEST_F(ProjectFileTest, EditionCodesAreWrittenAndAnyIsRead) {
  struct Case {
    const char* edition;
    std::int32_t code;
  };
  // "YREX" gets 1 and not 17, so an edition has to match as a whole, not by its first letters.
  for (const Case& c : {Case{"YRE", 17}, Case{"BRAVEN", 33}, Case{"HALM", 1}, Case{"YREX", 1}}) {
    std::vector<ProgramEntry> programs = OneStation("s");
    const Bytes file = ProjectFile::Write(programs, c.edition).bytes;
    EXPECT_EQ(Unscrambled(file, 8, 4)[0], c.code) << c.edition;
    EXPECT_TRUE(ProjectFile::Read(file, kProjectFileCatalogue).bOk) << c.edition;
  }
}

TEST_F(ProjectFileTest, OlderLayoutCountsUpTo32) {
  std::vector<ProgramEntry> programs = OneStation("s");
  const Bytes file = ProjectFile::Write(programs, "HALM").bytes;
  // Without its first 12 bytes the file opens with the scrambled station count, which Read takes
  // for the older layout.
  Bytes old(file.begin() + 12, file.end());  // count first
  EXPECT_TRUE(ProjectFile::Read(old, kProjectFileCatalogue).bOk);
  for (std::int32_t count : {33, -1}) {
    for (int i = 0; i < 4; ++i) old[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i)) ^ kKey;
    EXPECT_FALSE(ProjectFile::Read(old, kProjectFileCatalogue).bOk) << count;
  }
}

TEST_F(ProjectFileTest, AnnouncedStationsBeyondTheLimitAreRefused) {
  std::vector<ProgramEntry> programs = OneStation("s");
  Bytes file = ProjectFile::Write(programs, "HALM").bytes;
  for (std::int32_t count : {ProjectFile::kMaxStations + 1, -5, 0x7FFFFFFF}) {
    for (int i = 0; i < 4; ++i) file[12 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i)) ^ kKey;
    const ProjectFile::ReadResult read = ProjectFile::Read(file, kProjectFileCatalogue);
    EXPECT_FALSE(read.bOk) << count;
    // A refused file must hand back no stations, not even the one whose data is intact.
    EXPECT_TRUE(read.programs.empty());
  }
}

TEST_F(ProjectFileTest, ADamagedFileIsRefusedInTheInterfacesLanguage) {
  std::vector<ProgramEntry> programs = OneStation("s");
  const Bytes good = ProjectFile::Write(programs, "HALM").bytes;
  // Copies the good file and puts a scrambled little-endian integer at one offset, so such a case
  // has a single damaged field.
  const auto withInt = [&good](std::size_t at, std::int32_t value) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i)) ^ kKey;
    return b;
  };
  struct Case {
    Bytes bytes;
    const char* english;
    const char* chinese;
  };
  // The cuts fall at 2 bytes, before the first four-byte field is complete, at 10, inside the
  // 16-byte header, and at 100, inside the record that ends at 280. The program kind sits at 16 +
  // 4 + 256 = 276.
  const Case cases[] = {
      {Bytes(good.begin(), good.begin() + 2), "the file is too short for a project file", "文件太短, 不是项目文件"},
      {withInt(0, 0x1234), "not a project file", "不是项目文件"},  // no raw number
      {Bytes(good.begin(), good.begin() + 10), "the file ends inside its header", "文件在其文件头内结束"},
      {withInt(12, 129), "station count 129 outside 0..128", "站点数 129 超出 0..128"},
      {withInt(12, 0), "the project holds no station", "项目中没有站点"},
      {Bytes(good.begin(), good.begin() + 100), "station 1: the file ends inside its record", "站点 1: 文件在其记录内结束"},
      {withInt(16 + 4 + 256, 7), "station 1 \"s\": unknown program kind 7", "站点 1 \"s\": 未知的程序类型 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(ProjectFile::Read(c.bytes, kProjectFileCatalogue).strError, c.english);
    // The language is shared by the whole process and decides the text while Read runs, so it goes
    // back to English before the next case or test.
    StringTable::instance().setLanguage(Language::Chinese);
    const std::string chinese = ProjectFile::Read(c.bytes, kProjectFileCatalogue).strError;
    StringTable::instance().setLanguage(Language::English);
    EXPECT_EQ(chinese, c.chinese);
  }
}

}  // namespace
}  // namespace qm::tests
