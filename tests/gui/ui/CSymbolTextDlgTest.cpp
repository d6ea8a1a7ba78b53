/*
 * Works the modal symbol text dialog through zero-delay timers, which fire once exec runs its
 * event loop. It first types past the length limit in Latin and in Chinese, then cancels an edit
 * and expects the symbol unchanged.
 */
#include <gui/ui/CSymbolTextDlg.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

TEST(CSymbolTextDlgTest, TypingStopsAtTwelveStoredBytesAndCancelKeepsTheSymbol) {
  CSymbolTextDlg dialog;
  dialog.m_strText = "pump";
  // The steps are queued beforehand because exec blocks; the click on OK at their end lets it
  // return.
  QTimer::singleShot(0, &dialog, [&dialog] {
    EXPECT_EQ(dialog.focusWidget(), dialog.m_btnOk);
    EXPECT_EQ(dialog.m_edtText->text(), "pump");
    dialog.m_edtText->setFocus();
    dialog.m_edtText->selectAll();
    QTest::keyClicks(dialog.m_edtText, "ABCDEFGHIJKLMN");
    EXPECT_EQ(dialog.m_edtText->text(), "ABCDEFGHIJKL");
    dialog.m_edtText->clear();
    for (int i = 0; i < 7; ++i) {
      // A typed Chinese character, as an input method delivers it.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("输"));
      QApplication::sendEvent(dialog.m_edtText, &press);
    }
    // Six characters take 12 bytes and a seventh would make 14, so it is dropped.
    EXPECT_EQ(dialog.m_edtText->text(), QString::fromUtf8("输输输输输输"));
    dialog.m_btnOk->click();
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_strText, QString::fromUtf8("输输输输输输"));

  QString symbol = "valve";
  // Edit does not hand out the dialog it opens, so the step finds it as the active modal widget.
  QTimer::singleShot(0, [] {
    auto* open = qobject_cast<CSymbolTextDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(open, nullptr);
    open->m_edtText->setText("other");
    open->m_btnCancel->click();
  });
  EXPECT_FALSE(CSymbolTextDlg::Edit(symbol));
  EXPECT_EQ(symbol, "valve");
}

}  // namespace
}  // namespace qm::gui::tests
