// Numbers typed into the ladder coil editor and what the view shows after
// its OK, through the main window, its ladder frame and the real editor.

#include "../app/LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/InstructionPageModel.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLadCounterPage.h>

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qm::tests {
namespace {

class LadderTypedNumbersTest : public ::testing::Test, public LadderStationWindow {
protected:
  int OriginX() const { return LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX(); }
  QPoint CellPoint(int column, int row) const {
    return view->ToViewport(QPoint(OriginX() + 62 * column - 10, 62 * row + 30));
  }
  /// Black where a row's function box frames its texts.
  bool BoxDrawn(int row) {
    const QImage image = view->viewport()->grab().toImage();
    return image.pixelColor(view->ToViewport(QPoint(OriginX() + 424, 62 * row + 50))) == QColor(Qt::black);
  }
  void PutCoil(int line, char letter) {
    const LadderCell coil = CoilCell(CoilPrefix::Normal, letter, 1);
    const auto at = program->m_grid.begin() + program->LineOffset(line) + program->m_bytesPerLine - 4;
    std::copy(coil.begin(), coil.end(), at);
    program->RecountUsage();
  }
};

TEST_F(LadderTypedNumbersTest, testAResetInputOutsideItsRangeIsRefusedAndNothingStored) {
  PutCoil(0, 'C');
  const auto before = program->m_counterParams.bytes;
  for (const char* typed : {"13", ""}) {
    QStringList refusals;
    prompts.dialogs.push_back([typed, &refusals](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      auto* page = editor != nullptr ? qobject_cast<gui::CLadCounterPage*>(editor->CurrentPage()) : nullptr;
      EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
      if (page == nullptr) return false;
      editor->m_showRefusal = [&refusals](const EditRefusal& refusal) {
        refusals << QString::fromStdString(refusal.text);
      };
      page->m_cbxReset->setCurrentIndex(1);
      emit page->m_cbxReset->activated(1);  // I
      page->m_edtReset->setFocus();
      page->m_edtReset->selectAll();
      QTest::keyClick(page->m_edtReset, Qt::Key_Backspace);
      QTest::keyClicks(page->m_edtReset, typed);
      EXPECT_EQ(page->m_edtReset->text(), QString::fromLatin1(typed)) << "kept as typed";
      editor->m_btnOk->click();
      return false;
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
    ASSERT_EQ(refusals.size(), 1) << typed;
    EXPECT_EQ(refusals[0].toStdString(), "Out of range: enter a number from 01 to 0C.");
    EXPECT_EQ(program->m_counterParams.bytes, before) << typed;
  }
}

TEST_F(LadderTypedNumbersTest, testATimersBoxIsPaintedRightAfterTheEditorsOk) {
  ASSERT_FALSE(BoxDrawn(0));
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
    EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
    if (editor != nullptr) editor->m_btnOk->click();
    return false;
  });
  ladder->findChild<QAction*>(QStringLiteral("cmd%1").arg(32782))->trigger();  // the T tool
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  ASSERT_EQ(program->m_grid[static_cast<std::size_t>(program->LineOffset(0) + program->m_bytesPerLine - 3)], 'T');
  EXPECT_EQ(program->m_viewExtras.m_anPinned[0], 1);
  EXPECT_TRUE(BoxDrawn(0));
}

}  // namespace
}  // namespace qm::tests
