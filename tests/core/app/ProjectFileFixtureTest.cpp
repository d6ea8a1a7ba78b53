// The project file read from bytes made by hand: the scrambled header and the
// 264-byte station records at the offsets the format gives, each FBD body
// straight after its record, the next record straight after the body.

#include <core/app/ProjectFile.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>
#include <support/HandMadeFbdBody.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// A copy of the bytes XOR-ed with the file's key, as the header and records are stored.
std::vector<std::uint8_t> ScrambledBytes(const HandMadeBytes& plain) {
  std::vector<std::uint8_t> out = plain.bytes();
  for (std::uint8_t& b : out) b ^= ProjectFile::kScrambleKey;
  return out;
}

/// A station record (index, name in 256 bytes, kind), scrambled, then the station's FBD body.
void AddFbdStation(HandMadeBytes& file, int index, const std::string& name, int pageRows) {
  file.Append(ScrambledBytes(HandMadeBytes().Int(index).Fixed(name, 256).Int(1)));
  HandMadeFbdSections sections;
  sections.pageRows = pageRows;  // tells the stations apart
  file.Append(HandMadeFbdBody(sections).bytes());
}

int PageRowsOf(const ProgramEntry& entry) {
  const auto* fbd = dynamic_cast<const CFBDProgram*>(entry.pProgram.get());
  return fbd == nullptr ? -1 : fbd->m_nPageRows;
}

TEST(ProjectFileFixture, RecordsAndBodiesFollowEachOtherAtTheirOffsets) {
  g_pFontFile = nullptr;
  for (const bool header : {true, false}) {
    SCOPED_TRACE(header ? "with header" : "older layout, count first");
    HandMadeBytes file;
    if (header) {
      file.Append(ScrambledBytes(HandMadeBytes().Ints({0xFEFC, 0x101, 17, 2})));  // magic, version, edition, count
    } else {
      file.Append(ScrambledBytes(HandMadeBytes().Int(2)));
    }
    // Indexes that are no kind: a kind taken from the index's place refuses the file.
    AddFbdStation(file, 7, "Boiler house", 3);
    AddFbdStation(file, 8, "Pump", 4);
    const ProjectFile::ReadResult read = ProjectFile::Read(file.bytes(), ShippedCatalogueDir());
    ASSERT_TRUE(read.bOk) << read.strError;
    ASSERT_EQ(read.programs.size(), 2u);
    EXPECT_EQ(read.programs[0].strName, "Boiler house");
    EXPECT_EQ(read.programs[1].strName, "Pump");
    for (const ProgramEntry& entry : read.programs) EXPECT_EQ(entry.nKind, kProgramFbd) << entry.strName;
    EXPECT_EQ(PageRowsOf(read.programs[0]), 3);
    EXPECT_EQ(PageRowsOf(read.programs[1]), 4);
  }
}

TEST(ProjectFileFixture, ANameOfAllTheFieldsBytesHasNoTerminator) {
  g_pFontFile = nullptr;
  HandMadeBytes file;
  file.Append(ScrambledBytes(HandMadeBytes().Ints({0xFEFC, 0x101, 1, 1})));
  AddFbdStation(file, 0, std::string(255, 'n') + "e", 2);
  const ProjectFile::ReadResult read = ProjectFile::Read(file.bytes(), ShippedCatalogueDir());
  ASSERT_TRUE(read.bOk) << read.strError;
  ASSERT_EQ(read.programs.size(), 1u);
  EXPECT_EQ(read.programs[0].strName, std::string(255, 'n') + "e");
  EXPECT_EQ(PageRowsOf(read.programs[0]), 2);
}

}  // namespace
}  // namespace qm::tests
