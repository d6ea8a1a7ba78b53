// A ladder program file typed by hand, byte by byte as the body's layout
// states it: Import through the main window shows what it holds, and Export
// gives back exactly those bytes.

#include "LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CElemNote.h>
#include <core/model/CLADProgram.h>
#include <support/HandMadeLadderBody.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class CMainFrameProgramFileBytesTest : public ::testing::Test, public LadderStationWindow {
protected:
  std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Messages() const { return prompts.messages.join(QLatin1Char('|')).toStdString(); }
};

TEST_F(CMainFrameProgramFileBytesTest, testAHandTypedProgramFileImportedIsExportedByteForByte) {
  const HandMadeBytes body = HandMadeLadderBody(program->m_nModelCode);
  const std::string typed = appDir.file("typed.vrl");
  WriteFile(typed, body.bytes());
  prompts.paths.push_back(QString::fromStdString(typed));
  prompts.answers.push_back(true);  // replace the station's program
  RunCommand(cmd::kImportProgram);
  Bind();
  ASSERT_TRUE(prompts.messages.isEmpty()) << Messages();
  // What the window's program holds: the note, a comment line, the title.
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I03"), "start");
  EXPECT_EQ(std::string(program->m_commentText[3][1].data()), "pump side");
  EXPECT_EQ(std::string(program->m_titleBlock.acTitle.data()), "Pumps");
  EXPECT_EQ(program->m_nPassword, 0x1234);
  EXPECT_TRUE(HoldsHandMadePattern(program->m_timerParams, kTimerTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(program->m_cvParams, kCvTable, 15));
  QCoreApplication::processEvents();
  frame->grab();

  const std::string exported = appDir.file("exported.vrl");
  prompts.paths.push_back(QString::fromStdString(exported));
  RunCommand(cmd::kExportProgram);
  ASSERT_TRUE(prompts.messages.isEmpty()) << Messages();
  const std::vector<std::uint8_t> bytes = FileBytes(exported);
  ASSERT_EQ(bytes.size(), body.size());
  const auto differ = std::mismatch(bytes.begin(), bytes.end(), body.bytes().begin());
  EXPECT_EQ(differ.first, bytes.end()) << "first byte that differs: " << (differ.first - bytes.begin());
}

}  // namespace
}  // namespace qm::tests
