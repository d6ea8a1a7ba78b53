/*
 * Saves a ladder program to a file, compares the file byte for byte with what the body writer
 * produces, and loads it back into a second program. Files that Load has to refuse must fail with
 * an error text that contains their path.
 */
#include <core/app/LadProgramFile.h>
#include <support/TestPaths.h>

#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <support/FilledLadProgram.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

const std::string kLadProgramFileCatalogue = ::qm::tests::ShippedCatalogueDir();
using LadProgramFileBytes = std::vector<std::uint8_t>;

LadProgramFileBytes LadProgramFileReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return LadProgramFileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LadProgramFileTest, ExportReplacesALongerFileWithExactlyTheBody) {
  g_pFontFile = nullptr;
  TempDir dir;
  // Two million bytes are already in the file. A Save that wrote over them without cutting the
  // file would leave a tail of 'x', and the byte comparison below would fail.
  const std::string path = dir.write("p.vrl", std::string(2'000'000, 'x'));
  auto program = MakeFilledLadProgram(kLadProgramFileCatalogue, true, true);
  ASSERT_EQ(LadProgramFile::Save(*program, path), "");

  Archive::Writer body;
  LadProgramBody::Write(*program, body);
  EXPECT_EQ(LadProgramFileReadAll(path), body.bytes());

  CLADProgram fresh(kLadProgramFileCatalogue);
  const LadProgramFile::LoadResult loaded = LadProgramFile::Load(path, fresh, {});
  ASSERT_TRUE(loaded.bOk) << loaded.strError;
  EXPECT_EQ(fresh.m_bFiveContact, 1);
}

TEST(LadProgramFileTest, UnreadableFilesNameTheFile) {
  g_pFontFile = nullptr;
  TempDir dir;
  const std::string cut = dir.write("cut.vrl", " PQM3 Ver:3.75\x81");
  const std::string old = dir.write("old.vrl", " VD05 Ver:4.10");
  for (const std::string& path : {cut, old, dir.file("missing.vrl")}) {
    // A new program for each path, so nothing left behind by one failed load can affect the next.
    CLADProgram fresh(kLadProgramFileCatalogue);
    const LadProgramFile::LoadResult loaded = LadProgramFile::Load(path, fresh, {});
    EXPECT_FALSE(loaded.bOk);
    EXPECT_NE(loaded.strError.find(path), std::string::npos) << loaded.strError;
  }
}

}  // namespace
}  // namespace qm::tests
