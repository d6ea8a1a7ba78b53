// What the simulation tools of a ladder station write into the running
// program, against values worked out by hand: the analog input tool's count
// and switching level, the temperature tool's tenths and Fahrenheit register,
// the extended analog tool's count and current, and a link bit clicked in the
// I/O link tool. Through the main window and the tools' own fields, the
// window painted between the keys.

#include "../app/LadderStationWindow.h"
#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/sim/CATInputToolDlg.h>
#include <gui/sim/CAnalogInputSimDlg.h>
#include <gui/sim/CExtAnalogInputToolDlg.h>
#include <gui/sim/CIOLinkToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Feeds values through the simulation tool windows and checks what lands in the program after one
// scan. A test calls Start, which holds the timers still and switches the simulator on, then Open
// for its tool, because the commands are enabled only by then. It types or clicks, calls
// ScanAndPaint and only then reads inputs, registers or the link table. The scan comes between
// entry and check because the registers are the program's, not the tool's.
class LadderSimToolValuesTest : public ::testing::Test, public LadderStationWindow {
protected:
  void Start() {
    auto* timers = ladder->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(timers, nullptr);
    // Stretched to an hour before the simulator starts, so no timed tick falls between two keys
    // and the scans happen where a test asks for them.
    for (const int id : {1, 2}) timers->OverridePeriod(id, 3600 * 1000);
    program->m_nModelCode = 0x30;  // four analog inputs, the I/O link
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(program->m_bSimulating, 1);
  }
  void Open(int id) {
    frame->UpdateCommandUi();
    ASSERT_TRUE(frame->Action(id)->isEnabled()) << id;
    // The command toggles its window, so running it on a visible tool would put it away.
    if (!ladder->Tools().IsToolWindowVisible(id)) RunCommand(id);
    ASSERT_TRUE(ladder->Tools().IsToolWindowVisible(id)) << id;
  }
  /// Types over a field as a user does, the window painted after each key.
  void TypeOver(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // The first key replaces the selected text; painting after each key lets a repaint that
    // rewrites the half-typed field spoil the result and fail the test.
    for (const QChar c : text) {
      QTest::keyClick(field, c.toLatin1());
      QCoreApplication::processEvents();
      (void)field->window()->grab();
    }
  }
  // Register numbers count from 1: Register(0xE8) reads index 231. The number must be at least 1,
  // since 0 would wrap to a huge index.
  int Register(int number) const { return program->m_dataRegisterValues[static_cast<std::size_t>(number - 1)][0]; }
};

TEST_F(LadderSimToolValuesTest, testTheAnalogToolWritesItsCountAndSwitchesItsInputWithAHysteresis) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Open(cmd::kAnalogTool));
  QLineEdit* a1 = ladder->Tools().AnalogTool().Channel(0)->Field();
  struct Step {
    const char* typed;
    int input;
    int count;
  };
  // The order matters, as each step starts from the input state the last one left: on at 980, held
  // at 500, off at 499, still off at 979, on again at 999. The count is the typed number times
  // 4.096, rounded: 499 gives 2043.9, so 2044.
  const Step steps[] = {{"980", 1, 4014}, {"500", 1, 2048}, {"499", 0, 2044}, {"979", 0, 4010}, {"999", 1, 4092}};
  for (const Step& step : steps) {
    TypeOver(a1, QString::fromLatin1(step.typed));
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
    EXPECT_EQ(program->m_elemStates.anI[8], step.input) << step.typed;
    EXPECT_EQ(Register(0xE8), step.count) << step.typed;
  }
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderSimToolValuesTest, testTheTemperatureToolWritesTenthsAndFahrenheit) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Open(cmd::kAtTool));
  gui::CSimChannelBox* at2 = ladder->Tools().TemperatureTool().Channel(1);
  TypeOver(at2->Field(), QStringLiteral("37.5"));
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(program->m_runState.aAT[1][0], 375);
  EXPECT_EQ(Register(0xCB), 995) << "(375 - 100) x 9 / 5 + 500";
  // The slider counts tenths from its low end of -100.0 degrees, so 375 tenths stand at 375 +
  // 1000.
  EXPECT_EQ(at2->Slider()->value(), 1375);
  // Pressed, moved and released like a drag; Qt emits sliderMoved only while the slider is down.
  at2->Slider()->setSliderDown(true);
  at2->Slider()->setSliderPosition(0);
  at2->Slider()->setSliderDown(false);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(program->m_runState.aAT[1][0], -1000);
  EXPECT_EQ(Register(0xCB), 0) << "unsigned registers take no negative Fahrenheit";
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderSimToolValuesTest, testTheExtendedAnalogToolWritesItsCountAndCurrent) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Open(cmd::kExtAnalogTool));
  QLineEdit* a6 = ladder->Tools().ExtAnalogTool().Channel(1)->Field();
  struct Step {
    const char* typed;
    int count;
    int current;
  };
  // The current is four times the typed number, capped at 2000: 123 gives 492, 500 just reaches
  // 2000, and 999 would give 3996 but stays at 2000. The count is not capped there and goes on to
  // 4092.
  for (const Step& step : {Step{"500", 2048, 2000}, Step{"999", 4092, 2000}, Step{"123", 504, 492}}) {
    TypeOver(a6, QString::fromLatin1(step.typed));
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
    EXPECT_EQ(Register(0xED), step.count) << step.typed;
    EXPECT_EQ(Register(0xE5), step.current) << step.typed;
  }
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderSimToolValuesTest, testALinkBitClickedInTheIoLinkToolReachesTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Open(cmd::kIoLinkTool));
  QPushButton* w06 = ladder->Tools().IoLinkTool().BitButton(5);
  QTest::mouseClick(w06, Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  ASSERT_NE(program->m_pSimIoTable, nullptr);
  EXPECT_EQ(program->m_pSimIoTable->m_anFirst[5], 1);
  EXPECT_EQ(w06->text(), QStringLiteral("1"));
  // A second click must clear the bit again, in both the table and the button's text.
  QTest::mouseClick(w06, Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(program->m_pSimIoTable->m_anFirst[5], 0);
  EXPECT_EQ(w06->text(), QStringLiteral("0"));
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
