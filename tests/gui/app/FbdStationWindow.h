#ifndef QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H
#define QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H

#include "LadderStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/model/CFBDProgram.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>

#include <support/FilledFbdProgram.h>

#include <functional>

namespace qm::tests {

/// The main window of LadderStationWindow after opening a project whose one
/// station is an FBD program, shown in the FBD frame.
class FbdStationWindow : public LadderStationWindow {
public:
  /// Opens a project of one FBD station holding the program made (the filled one by default).
  void OpenFbdProject(std::function<std::unique_ptr<CFBDProgram>(const std::string&)> make) {
    const std::string path = appDir.file("fbd.kxp");
    {
      CQM3Doc doc(appDir.path());
      ProgramEntry entry;
      entry.nKind = kProgramFbd;
      entry.pProgram = make ? make(appDir.path()) : MakeFilledFbdProgram(appDir.path(), true);
      entry.strName = "Station1";
      doc.InsertProgram(0, std::move(entry));
      const ProjectResult saved = doc.SaveProject(path);
      ASSERT_TRUE(saved.bOk) << saved.strError;
    }
    frame->GetDocument()->SetModifiedFlag(false);  // nothing to ask about the new project
    ASSERT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(path)))
        << prompts.messages.join(QLatin1Char('|')).toStdString();
    fbd = dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame());
    ASSERT_NE(fbd, nullptr);
    fbdView = fbd->View();
    fbdProgram = dynamic_cast<CFBDProgram*>(frame->GetActiveProgram());
    ASSERT_NE(fbdProgram, nullptr);
    QCoreApplication::processEvents();
  }

  /// No blocks, pins or wires left in the opened program.
  void ClearDiagram() {
    fbdProgram->m_Blocks.m_aItems.clear();
    fbdProgram->m_Pins = {};
    fbdProgram->m_Wires = {};
  }

  gui::CFBDFrame* fbd = nullptr;
  gui::CFBDView* fbdView = nullptr;
  CFBDProgram* fbdProgram = nullptr;
};

}  // namespace qm::tests

#endif
