// The block parameter dialogs opened from the FBD diagram as a user opens them
// (a double-click on the block), the dialog painted between the user's steps.

#include "../app/FbdStationWindow.h"
#include "FbdDialogTesting.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CTimer.h>
#include <gui/fbd/ParamDialog.h>
#include <gui/ui/CDecimalMaskEdit.h>

#include <support/FbdTestDiagram.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class ParamDialogTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    CModelType model = TwelveInEightOutModel();
    GiveNumberedBlockCounts(model, 16);
    OpenEmptyFbdStation(model);
    fbdProgram->m_fViewZoom = 1.0f;
    QCoreApplication::processEvents();
  }
  ~ParamDialogTest() override { QCursor::setPos(QPoint(-1000, -1000)); }

  CTimer& Timer() { return dynamic_cast<CTimer&>(*fbdProgram->BlockNamed("T01")); }
  /// The dialog of the block at `page`, opened by a double-click; `act` works in it.
  void DoubleClickBlock(Point page, std::function<void(gui::ParamDialog&)> act) {
    WhenDialog<gui::ParamDialog>(std::move(act));
    QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, fbdView->ToViewport(page));
    QCoreApplication::processEvents();
  }
  /// The list of the dialog that offers `item`.
  static QComboBox* ListOffering(gui::ParamDialog& dialog, const QString& item) {
    for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
      if (combo->findText(item) >= 0) return combo;
    }
    return nullptr;
  }
};

/// One time-base key on the timer dialog's list, then what the painted
/// dialog shows as the preset.
struct TimeBaseStep {
  Qt::Key key;
  const char* shown;
};

TEST_F(ParamDialogTest, testATimersPresetFollowsEveryTimeBaseChosenAndOkKeepsWhatIsShown) {
  Add(20, "T01", {100, 100});
  Timer().m_nTimeBase = 0;  // 0.01 s
  Timer().m_fPreset = 12.34f;
  // clang-format off
  const std::vector<TimeBaseStep> steps{
      {Qt::Key_Down, "123.4"},  // 0.1 s
      {Qt::Key_Down, "1234"},   // 1 s
      {Qt::Key_Down, "1234"},   // 1 min
      {Qt::Key_Up,   "1234"},   // 1 s
      {Qt::Key_Up,   "123.4"},  // 0.1 s
      {Qt::Key_Up,   "12.34"},  // 0.01 s
      {Qt::Key_Down, "123.4"},
      {Qt::Key_Down, "1234"},   // 1 s, taken by OK
  };
  // clang-format on
  auto shown = std::make_shared<std::vector<std::string>>();
  DoubleClickBlock({110, 110}, [steps, shown](gui::ParamDialog& dialog) {
    QComboBox* base = ListOffering(dialog, QStringLiteral("1Sec"));
    const auto presets = dialog.findChildren<gui::CDecimalMaskEdit*>();
    if (base == nullptr || presets.isEmpty()) {
      ADD_FAILURE() << "no time base list or preset field";
      dialog.reject();
      return;
    }
    (void)dialog.grab();
    shown->push_back(presets.first()->text().toStdString());
    base->setFocus();
    for (const TimeBaseStep& step : steps) {
      QTest::keyClick(base, step.key);
      QCoreApplication::processEvents();
      (void)dialog.grab();
      shown->push_back(presets.first()->text().toStdString());
    }
    dialog.accept();
  });
  std::vector<std::string> expected{"12.34"};
  for (const TimeBaseStep& step : steps) expected.emplace_back(step.shown);
  EXPECT_EQ(*shown, expected);
  EXPECT_EQ(Timer().m_nTimeBase, 2);
  EXPECT_FLOAT_EQ(Timer().m_fPreset, 1234.0f);
}

}  // namespace
}  // namespace qm::tests
