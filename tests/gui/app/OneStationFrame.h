/*
 * Sets up a complete main window in the fixture's constructor: a temporary application folder with
 * its settings, then the program, the frame and an opened project. The frame gets its document
 * from a factory that wraps the fixture's program, so a test can change cells directly, trigger a
 * command and check the same object afterwards. Answers to dialogs must be queued before the
 * command that raises them is triggered.
 */
#ifndef QM_TESTS_GUI_APP_ONESTATIONFRAME_H
#define QM_TESTS_GUI_APP_ONESTATIONFRAME_H

// The main frame with a project of one real ladder station, opened as the
// application opens one; the shell's prompts are answered from queues.

#include "ScriptedPrompts.h"

#include <core/app/ShellDocument.h>
#include <core/device/CommSettingsFile.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <gui/app/CMainFrame.h>
#include <support/RecordingUiHost.h>
#include <support/TempDir.h>
#include <support/TestPaths.h>

#include <QAction>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace qm::tests {

/// A project of one station whose program is a real ladder program.
class OneProgramDocument final : public ShellDocument {
public:
  explicit OneProgramDocument(CLADProgram& program) : m_program(program) {}
  int StationCount() const override { return 1; }
  std::string StationName(int) const override { return "st"; }
  int StationKind(int) const override { return m_program.m_nProgramKind == 1 ? 1 : 0; }
  int StationIndex(int) const override { return 0; }
  int CurrentStation() const override { return 0; }
  CProgramBase* StationProgram(int) override { return &m_program; }
  bool AddStation(const NewStationSpec&) override { return false; }
  void SelectStation(int) override {}
  void RemoveStation(int) override {}
  bool SaveProject(const std::string&) override { return false; }
  bool LoadProject(const std::string&) override { return true; }
  bool ImportProgram(const std::string&, const std::function<void()>&) override { return false; }
  bool ExportProgram(const std::string&) override { return false; }
  bool IsModified() const override { return modified; }
  void SetModifiedFlag(bool m) override { modified = m; }
  bool modified = false;

private:
  CLADProgram& m_program;
};

class OneStationFrameFixture : public ::testing::Test {
protected:
  OneStationFrameFixture() : m_saved(g_strAppDir) {
    QStandardPaths::setTestModeEnabled(true);
    g_pFontFile = nullptr;
    // Any LAN search stays on the loopback address.
    g_strAppDir = appDir.path();
    appDir.write(CommSettingsFile::kFileName, "[Search]\nAddress=127.0.0.1\nPort=9\nLocalPort=0\nWindowPolls=1\n");
    program = std::make_unique<CLADProgram>(ShippedCatalogueDir());
    frame = std::make_unique<gui::CMainFrame>(
        [this] {
          auto doc = std::make_unique<OneProgramDocument>(*program);
          // Ownership goes to the frame with the returned pointer; this raw copy lets tests read
          // the modified flag and is valid only while the frame keeps the document.
          document = doc.get();
          return doc;
        },
        &prompts);
    frame->RecentFiles().Assign({});
    frame->resize(1000, 700);
    // The fixture writes no such file; LoadProject answers true whatever the path.
    EXPECT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(appDir.file("one.kxp"))));
  }
  // Puts back the global folder saved by the constructor, so that later tests do not inherit a
  // temporary one.
  ~OneStationFrameFixture() override { g_strAppDir = m_saved; }

  bool Enabled(int id) {
    frame->UpdateCommandUi();
    return frame->Action(id)->isEnabled();
  }
  void Run(int id) { frame->Action(id)->trigger(); }
  /// Writes a cell of a program line; its four bytes as text.
  void Put(int line, int cell, const LadderCell& bytes) {
    // A cell takes four bytes, so cell 3 starts 12 bytes past the line's offset; neither index is
    // checked here.
    std::copy(bytes.begin(), bytes.end(), program->m_grid.begin() + program->LineOffset(line) + 4 * cell);
  }
  std::string Cell(int line, int cell) const {
    const auto* at = program->m_grid.data() + program->LineOffset(line) + 4 * cell;
    return std::string(reinterpret_cast<const char*>(at), 4);
  }

  RecordingUiHost host;
  TempDir appDir;
  ScriptedPrompts prompts;
  std::unique_ptr<CLADProgram> program;
  OneProgramDocument* document = nullptr;
  // Declared after program and prompts so that it is destroyed before them: its document refers to
  // the one, and it was given a pointer to the other.
  std::unique_ptr<gui::CMainFrame> frame;

private:
  std::string m_saved;
};

}  // namespace qm::tests

#endif
