#ifndef QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H
#define QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H

#include "LadderStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/model/CFBDProgram.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>

#include <support/FilledFbdProgram.h>

#include <QTest>

#include <functional>
#include <initializer_list>
#include <vector>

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

  /// A click on a key of the FBD view's painted panel, at the centre of its outline.
  void ClickFbdPanelKey(int key) {
    const FbdPanel& panel = fbd->DevicePanel().Panel();
    const std::vector<Point>& region =
        panel.m_geometry.keyRegions[PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)]];
    QPoint centre;
    for (const Point q : region) centre += QPoint(q.x, q.y);
    centre /= static_cast<int>(region.size());
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, centre);
  }
  /// Clicks on the panel keys one after the other.
  void ClickFbdPanelKeys(std::initializer_list<int> keys) {
    for (const int key : keys) ClickFbdPanelKey(key);
  }

  gui::CFBDFrame* fbd = nullptr;
  gui::CFBDView* fbdView = nullptr;
  CFBDProgram* fbdProgram = nullptr;
};

}  // namespace qm::tests

#endif
