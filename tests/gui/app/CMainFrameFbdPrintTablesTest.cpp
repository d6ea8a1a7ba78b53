// The parameter tables of an FBD station's print, through Print All of the
// main window: every block of the model is listed under the name the model
// gives it, with the texts of the block lists.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>
#include <core/print/FbdPrintJob.h>
#include <gui/print/PrintLoop.h>
#include <support/RecordingDrawContext.h>

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class CMainFrameFbdPrintTablesTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// Print All into a PDF, then the texts of every parameter table page.
  std::vector<std::string> PrintedTableTexts() {
    QPrinter printer;
    frame->SetPrintDialogStep([&](QPrinter& dialogs, int, QWidget*) {
      dialogs.setOutputFormat(QPrinter::PdfFormat);
      dialogs.setOutputFileName(QString::fromStdString(appDir.file("tables.pdf")));
      printer.setPageLayout(dialogs.pageLayout());
      return true;
    });
    RunCommand(cmd::kPrintAll);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
    const FbdPrintPlan& plan = fbdView->PrintJob().Plan();
    printer.setResolution(gui::PrintLoop::kJobResolution);
    std::vector<std::string> texts;
    for (int page = plan.DiagramPages() + 1; page <= plan.DiagramPages() + plan.ParameterPages(); ++page) {
      RecordingDrawContext dc;
      fbdView->OnPrint(dc, gui::PrintLoop::PageInfoOf(printer, page));
      const std::vector<std::string> drawn = dc.texts();
      texts.insert(texts.end(), drawn.begin(), drawn.end());
    }
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
};

TEST_F(CMainFrameFbdPrintTablesTest, testEightInputsBesideAnalogOnesListTheirLastTwoAsI09AndI0A) {
  CModelType model = AnalogTestModel();
  model.m_nInputs = 8;  // as on the 8-input models with analog channels
  OpenEmptyFbdStation(model);
  const std::vector<std::string>& names = fbdProgram->m_pSymbolTable->Names(CSymbolTable::kInputs);
  ASSERT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"I09", "I0A"}));
  for (const char* name : {"I01", "I06", "I09", "I0A"}) Add(2, name, {40, 40 + 80 * static_cast<int>(fbdProgram->m_Blocks.GetCount())});

  const std::vector<std::string> texts = PrintedTableTexts();
  for (const char* name : {"I01", "I06", "I09", "I0A"}) EXPECT_TRUE(Has(texts, name)) << name;
}

TEST_F(CMainFrameFbdPrintTablesTest, testAClockBlockNamesItsWeekdaysFromTheStringTable) {
  OpenEmptyFbdStation(AnalogTestModel());
  auto& clock = static_cast<CRTC&>(Add(CRTC::kType, "B001", {200, 40}));
  clock.m_nMode = 0;
  clock.m_nOnWeekday = 3;
  clock.m_nOffWeekday = 5;

  const std::vector<std::string> texts = PrintedTableTexts();
  EXPECT_TRUE(Has(texts, "WN-FR")) << ::testing::PrintToString(texts);
}

}  // namespace
}  // namespace qm::tests
