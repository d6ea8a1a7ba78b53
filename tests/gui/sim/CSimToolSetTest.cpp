#include <core/app/ShellCommandIds.h>
#include <support/TestPaths.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Clock.h>
#include <core/sim/LadSimHost.h>
#include <core/sim/LadderSimulator.h>
#include <core/sim/SimToolTarget.h>
#include <gui/sim/CAnalogInputSimDlg.h>
#include <gui/sim/CATInputToolDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/sim/CSimToolWindow.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace qm::tests {
namespace {

// Time stands still, so nothing in a test depends on how long it runs.
class FixedClock final : public Clock {
public:
  LocalDateTime LocalNow() const override { return {2024, 6, 21, 12, 0, 0, 5}; }
  std::int64_t MonotonicMicros() const override { return 1000000; }
};

/// The frame's part: the active program, the simulator's host forwarding
/// to the tools, and the relay force (refused here, as by a lost relay).
class FrameStandIn final : public SimToolTarget, public LadSimHost {
public:
  explicit FrameStandIn(gui::CSimToolSet& tools) : m_tools(tools) {}
  CLADProgram* ActiveProgram() override { return program; }
  bool ForceOperand(std::string_view, bool) override { return false; }
  void RefreshTools() override { m_tools.RefreshTools(); }
  void EvaluateRules(const ScanInputs& before) override { m_tools.EvaluateRules(before); }
  // The tools test drives scans by hand: no timers, no panel.
  void SetFrameTimer(int, int) override {}
  void OnHmiPageChoice(const HmiPageChoice&) override {}

  // Null stands for a frame without an active view.
  CLADProgram* program = nullptr;

private:
  gui::CSimToolSet& m_tools;
};

class CSimToolSetTest : public ::testing::Test {
protected:
  /// Shows the tool and types over its first channel's field; that field.
  template <class Tool>
  static QLineEdit* TypeIntoFirstChannel(Tool& tool, const char* text) {
    // Selecting the whole text first makes the typed keys replace the old value instead of being
    // added to it.
    tool.ShowTool();
    QLineEdit* field = tool.Channel(0)->Field();
    field->selectAll();
    QTest::keyClicks(field, text);
    return field;
  }
  CSimToolSetTest() {
    // The names come first because a default-constructed QSettings picks its store by them;
    // clearing it then touches only this test's entries and drops window places left by an earlier
    // run.
    QCoreApplication::setOrganizationName("qmstudio-tests");
    QCoreApplication::setApplicationName("CSimToolSetTest");
    QSettings().clear();
    g_pFontFile = nullptr;
    program = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
    program->m_nModelCode = 0x30;
    Rung(0, "I01", "Q01");
    Rung(1, "I09", "Q02");  // I09 is the analog input A1
    frame.program = program.get();
    tools.Attach(&frame);
    sim = std::make_unique<LadderSimulator>(*program, clock, frame);
    sim->Start();
    program->m_bSimulating = 1;
  }
  ~CSimToolSetTest() override { QSettings().clear(); }

  /// A contact, two lines and a coil.
  void Rung(int line, const char* contact, const char* coil) {
    // Reads exactly three characters, so a name must have at least that many; the fourth byte
    // stays 0.
    const auto at = [](const char* t) {
      return LadderCell{static_cast<std::uint8_t>(t[0]), static_cast<std::uint8_t>(t[1]),
                        static_cast<std::uint8_t>(t[2]), 0};
    };
    // The coil's prefix takes the first byte and moves its name one place on, so "Q01" fills bytes
    // 1 to 3 and no zero byte is left.
    const LadderCell cells[] = {at(contact), {'-', ' ', ' ', 0}, {'-', ' ', ' ', 0},
                                {CoilPrefix::Normal, static_cast<std::uint8_t>(coil[0]),
                                 static_cast<std::uint8_t>(coil[1]), static_cast<std::uint8_t>(coil[2])}};
    // The cells overwrite the bytes from the start of the line one after another; the grid is not
    // grown, so the line must already exist in it.
    auto out = program->m_grid.begin() + program->LineOffset(line);
    for (const LadderCell& cell : cells) out = std::copy(cell.begin(), cell.end(), out);
  }
  // A widget without this property also reads as 0, which is why the tests look at the painted
  // colour as well.
  static int State(QWidget* w) { return w->property("state").toInt(); }
  /// Whether the painted widget shows the red of an operand that is on: most
  /// of its pixels, its letter aside.
  static bool PaintedLit(QWidget* w) {
    // Grabbing renders the widget anew, so the picture shows its present state.
    const QImage image = w->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > 180 && c.green() < 90 ? 1 : 0;
      }
    }
    // A strict majority is needed: of 400 pixels, at least 201 must be red.
    return red * 2 > image.width() * image.height();
  }

  // The order of these members matters, as they are destroyed in reverse: the simulator goes
  // before the program, clock and frame it was given, and the frame goes before the tools it
  // refers to.
  FixedClock clock;
  std::unique_ptr<CLADProgram> program;
  gui::CSimToolSet tools;
  FrameStandIn frame{tools};
  std::unique_ptr<LadderSimulator> sim;
};

TEST_F(CSimToolSetTest, testTheInputToolSwitchesAnInputAndTheRunningProgramReacts) {
  gui::CInputStatusToolDlg& tool = tools.InputTool();
  tool.ShowTool();
  QPushButton* i01 = tool.Button(gui::CInputStatusToolDlg::Row::I, 0);
  EXPECT_FALSE(PaintedLit(i01));
  QTest::mouseClick(i01, Qt::LeftButton);
  EXPECT_EQ(program->m_elemStates.anI[0], 1);
  EXPECT_EQ(State(i01), 1);
  EXPECT_TRUE(PaintedLit(i01));
  EXPECT_EQ(State(tool.Lamp(0)), 0);
  EXPECT_FALSE(PaintedLit(tool.Lamp(0)));
  // Rung 0 carries I01 to Q01 only in a scan; until then the lamp stays dark although the input is
  // already on.
  sim->OnFrameTimer(SimTimer::kScan);
  EXPECT_EQ(program->m_elemStates.anQ[0], 1);
  EXPECT_EQ(State(tool.Lamp(0)), 1);  // the scan refreshed the tool
  EXPECT_TRUE(PaintedLit(tool.Lamp(0)));

  program->m_bSimulating = 0;
  program->m_bMonitoring = 1;  // a force the relay refuses is reported and changes nothing
  // I01 is on by now, so a click that took effect would show as a changed value.
  QTest::mouseClick(i01, Qt::LeftButton);
  EXPECT_EQ(program->m_elemStates.anI[0], 1);
  EXPECT_EQ(State(i01), 1);
}

/// The tool windows that exist now, shown or not.
int SimToolWindowsMade() {
  // Hidden windows are top-level widgets too, so a tool that was made but never shown is counted.
  int made = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) made += qobject_cast<gui::CSimToolWindow*>(w) != nullptr ? 1 : 0;
  return made;
}

TEST_F(CSimToolSetTest, testAToolWindowIsMadeWhenFirstShownAndShowsWhatTheScansBefore) {
  // Scans refresh the tools while no window exists yet.
  program->m_elemStates.anI[0] = 1;
  sim->OnFrameTimer(SimTimer::kScan);
  EXPECT_EQ(program->m_elemStates.anQ[0], 1);
  EXPECT_EQ(SimToolWindowsMade(), 0);
  EXPECT_FALSE(tools.IsToolWindowVisible(cmd::kInputStatusTool));
  tools.HideToolWindow(cmd::kInputStatusTool);
  EXPECT_EQ(SimToolWindowsMade(), 0);

  tools.ShowToolWindow(cmd::kInputStatusTool);
  // Counted before InputTool() is called, because that accessor returns a reference and so needs a
  // window to exist.
  EXPECT_EQ(SimToolWindowsMade(), 1);
  gui::CInputStatusToolDlg& inputs = tools.InputTool();
  EXPECT_TRUE(inputs.isVisible());
  // No scan has run since the window was made, so it must have read these states from the program
  // itself.
  EXPECT_EQ(State(inputs.Button(gui::CInputStatusToolDlg::Row::I, 0)), 1);
  EXPECT_EQ(State(inputs.Lamp(0)), 1);
  EXPECT_FALSE(tools.IsToolWindowVisible(cmd::kAnalogTool));
  EXPECT_EQ(SimToolWindowsMade(), 1);
}

TEST_F(CSimToolSetTest, testTheAnalogToolDrivesItsInputAndTheInputToolDrivesIt) {
  gui::CAnalogInputSimDlg& analog = tools.AnalogTool();
  // The digits are hundredths of a volt: "980" becomes 9.80 V, and the slider stands at 980. That
  // level switches on I09, index 8 of the inputs, and rung 1 takes it to Q02 in the next scan.
  QLineEdit* a1 = TypeIntoFirstChannel(analog, "980");
  EXPECT_FLOAT_EQ(program->m_afSimAnalog[0], 9.8f);
  EXPECT_EQ(program->m_elemStates.anI[8], 1);
  EXPECT_TRUE(analog.OnButton(0)->isChecked());
  EXPECT_EQ(analog.Channel(0)->Slider()->value(), 980);
  sim->OnFrameTimer(SimTimer::kScan);
  EXPECT_EQ(program->m_elemStates.anQ[1], 1);

  // Raised hover buttons: the one of the channel's state is drawn pressed in.
  EXPECT_FALSE(analog.OnButton(0)->model().isFlat());
  // Both buttons are painted before their pressed look is read.
  analog.OnButton(0)->grab();
  analog.OffButton(0)->grab();
  EXPECT_TRUE(analog.OnButton(0)->model().isPressed());
  EXPECT_FALSE(analog.OffButton(0)->model().isPressed());
  // Off puts the channel at 4.99 V, which counts as off for I09, so the next scan drops Q02.
  QTest::mouseClick(analog.OffButton(0), Qt::LeftButton);
  EXPECT_EQ(a1->text(), "4.99");
  sim->OnFrameTimer(SimTimer::kScan);
  EXPECT_EQ(program->m_elemStates.anQ[1], 0);

  gui::CInputStatusToolDlg& inputs = tools.InputTool();
  inputs.ShowTool();
  QTest::mouseClick(inputs.Button(gui::CInputStatusToolDlg::Row::I, 8), Qt::LeftButton);
  EXPECT_EQ(a1->text(), "9.80");  // the open analog tool follows I09
  EXPECT_TRUE(analog.OnButton(0)->isChecked());
}

TEST_F(CSimToolSetTest, testTheTemperatureFieldTakesThreeDigitsAndOneDecimalAndRefusesLetters) {
  gui::CATInputToolDlg& temperature = tools.TemperatureTool();
  QLineEdit* at1 = TypeIntoFirstChannel(temperature, "25.5");
  EXPECT_FLOAT_EQ(program->m_afAtValues[0], 25.5f);
  // A letter typed first leaves the text and the channel as they were.
  at1->setCursorPosition(0);
  QTest::keyClicks(at1, "x");
  EXPECT_EQ(at1->text(), QStringLiteral("25.5"));
  EXPECT_FLOAT_EQ(program->m_afAtValues[0], 25.5f);
  // No fourth whole digit, no second decimal.
  at1->selectAll();
  // The 4 is refused, leaving "123" with the cursor at its end; the next keys add ".4" there, and
  // the 5 is refused.
  QTest::keyClicks(at1, "1234");
  EXPECT_EQ(at1->text(), QStringLiteral("123"));
  QTest::keyClicks(at1, ".45");
  EXPECT_EQ(at1->text(), QStringLiteral("123.4"));
  EXPECT_FLOAT_EQ(program->m_afAtValues[0], 123.4f);
}

TEST_F(CSimToolSetTest, testToolsWithoutAnActiveViewDoNothingAndRememberTheirPlace) {
  gui::CATInputToolDlg& temperature = tools.TemperatureTool();
  temperature.ShowTool();
  temperature.move(123, 77);
  temperature.HideTool();
  // The settings were cleared in the constructor, so this entry can only come from moving and
  // hiding the tool here.
  EXPECT_TRUE(QSettings().contains("SimTools/TemperatureTool"));

  frame.program = nullptr;
  temperature.ShowTool();
  QTest::keyClicks(temperature.Channel(0)->Field(), "5");
  EXPECT_FLOAT_EQ(program->m_afAtValues[0], 0.0f);
  QTest::mouseClick(tools.InputTool().Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  EXPECT_EQ(program->m_elemStates.anI[0], 0);
  tools.Attach(nullptr);
  // With no target attached at all, a refresh must still be harmless.
  tools.RefreshTools();
  // Finding a window by its command needs no target; a command that belongs to no tool gives null.
  EXPECT_EQ(tools.Window(cmd::kAtTool), &temperature);
  EXPECT_EQ(tools.Window(cmd::kRun), nullptr);
}

}  // namespace
}  // namespace qm::tests
