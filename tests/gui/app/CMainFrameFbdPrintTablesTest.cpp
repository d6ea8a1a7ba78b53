// The parameter tables of an FBD station's print, through Print All of the
// main window: every block of the model is listed under the name the model
// gives it, with the texts of the block lists.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CCounter.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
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

TEST_F(CMainFrameFbdPrintTablesTest, testEveryModeTheBlockDialogsOfferIsPrintedUnderItsOwnName) {
  CModelType model = AnalogTestModel();
  model.m_nPwm = 2;
  OpenEmptyFbdStation(model);
  // P01 in mode 3 keeps a table of eight entries, as mode 1 does; P02 in mode 4
  // a count and a frequency in entry 0, as mode 2 does.
  auto& table = static_cast<CPWM&>(Add(CPWM::kType, "P01", {200, 40}));
  table.m_nMode = 3;
  table.m_anPeriod = {100, 200, 300, 400, 500, 600, 700, 800};
  table.m_anWidth[7] = 3;
  table.m_anWidthType[7] = CPWM::kA;
  auto& pulses = static_cast<CPWM&>(Add(CPWM::kType, "P02", {200, 140}));
  pulses.m_nMode = 4;
  pulses.m_anPeriod[0] = 25;
  pulses.m_anWidth[0] = 100;
  static_cast<CTimer&>(Add(CTimer::kType, "B001", {400, 40})).m_nMode = 8;
  static_cast<CCounter&>(Add(CCounter::kType, "B002", {400, 140})).m_nMode = 9;
  auto& sun = static_cast<CRTC&>(Add(CRTC::kType, "B003", {400, 240}));
  sun.m_nMode = 5;
  sun.m_nOnWeekday = 1;  // west, not Monday
  sun.m_nOffHour = 30;   // the latitude, not an hour

  const std::vector<std::string> texts = PrintedTableTexts();
  for (const char* shown : {"PWM(mode 3):", "pwm1: 100   0", "pwm8: 800   A03", "PWM(mode 4):", "PE=25", "PH=100",
                            "Timer(Stopwatch):", "Counter(A/B phase counting):", "Real-time clock(Sunrise/sunset mode)"}) {
    EXPECT_TRUE(Has(texts, shown)) << shown << ::testing::PrintToString(texts);
  }
  // Mode 3 is not printed as the pulse mode 2, and the clock's place as no weekdays.
  for (const char* wrong : {"PWM(mode 2):", "MO-SU", "Timer():", "Counter():", "clock()"}) {
    EXPECT_FALSE(Has(texts, wrong)) << wrong;
  }
}

}  // namespace
}  // namespace qm::tests
