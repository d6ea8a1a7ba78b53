#ifndef QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H
#define QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H

#include "LadderStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>

#include <support/FbdTestDiagram.h>
#include <support/FilledFbdProgram.h>
#include <support/SimulatedRelay.h>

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

  /// Links through the port dialog onto the relay's line, the relay reporting
  /// the program's model and firmware 3.15.
  void LinkTo(SimulatedRelay& relay) {
    const int code = fbdProgram->DeviceCodeOfModel(fbdProgram->m_nModelNumber);
    fbdProgram->m_nModelCode = code;
    relay.Update([code](RelayState& s) {
      s.version = "315";
      s.modelCode = code;
    });
    const std::string device = relay.DeviceName();
    prompts.beforeShow = [device](QDialog& dialog) {
      if (auto* ports = dynamic_cast<gui::CCommPortDlg*>(&dialog)) ports->SetPortSources({device}, {});
    };
    prompts.dialogs.push_back([](QDialog& dialog) {
      auto& ports = dynamic_cast<gui::CCommPortDlg&>(dialog);
      ports.m_btnConnect->click();
      return ports.result() == QDialog::Accepted;
    });
    RunCommand(cmd::kLink);
  }

  /// Opens the station, empties it and gives it a model of the counts given.
  void OpenEmptyFbdStation(const CModelType& model) {
    OpenFbdProject(nullptr);
    ClearDiagram();
    UseFbdModel(*fbdProgram, model);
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
