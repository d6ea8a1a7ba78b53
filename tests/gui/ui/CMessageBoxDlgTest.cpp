/*
 * Checks the program's own message box and the standard boxes raised by ShellPrompts. The first
 * tests call FitToText() on a box that is not shown and compare its geometry. The others open
 * modal boxes, which block the test until they end, so the action that ends each box is scheduled
 * on a timer beforehand.
 */
#include <core/platform/StringTable.h>
#include <gui/app/ShellPrompts.h>
#include <gui/ui/CMessageBoxDlg.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qm::gui::tests {
namespace {

TEST(CMessageBoxDlgTest, AShortTextKeepsTheTemplateAndCentresTheButton) {
  CMessageBoxDlg box;
  const QSize before = box.size();
  box.m_strMessage = "OK";
  box.FitToText();
  EXPECT_EQ(box.size(), before);
  EXPECT_EQ(box.m_Button->x(), box.width() / 2 - box.m_Button->width() / 2);
  EXPECT_EQ(box.m_rcText.topLeft(), QPoint(20, 10));
  EXPECT_EQ(box.windowTitle(), "Error");
}

TEST(CMessageBoxDlgTest, LongAndTallTextsGrowTheBoxAndTheCaptionIsTaken) {
  CMessageBoxDlg box;
  const QSize before = box.size();
  // The gap under the button is measured before the resize, to check that the button moves down
  // with the bottom edge.
  const int belowButton = before.height() - box.m_Button->geometry().bottom();
  // The 80 wide letters push the width and the five lines push the height.
  box.m_strMessage = QString(80, 'W') + "\nline 2\nline 3\nline 4\nline 5";
  box.m_strCaption = "Communication";
  box.FitToText();
  // The 40 is twice the left margin of 20 at which the text rectangle starts.
  EXPECT_EQ(box.width(), box.m_rcText.width() + 40);
  EXPECT_GT(box.height(), before.height());
  EXPECT_EQ(box.height() - box.m_Button->geometry().bottom(), belowButton);
  EXPECT_EQ(box.m_Button->x(), box.width() / 2 - box.m_Button->width() / 2);
  EXPECT_GE(box.m_Button->y(), box.m_rcText.bottom());
  EXPECT_EQ(box.windowTitle(), "Communication");
}

TEST(CMessageBoxDlgTest, TheButtonEscAndEnterEndTheBox) {
  const std::function<void(CMessageBoxDlg&)> endings[] = {
      [](CMessageBoxDlg& b) { b.m_Button->click(); },
      [](CMessageBoxDlg& b) { QTest::keyClick(&b, Qt::Key_Escape); },
      [](CMessageBoxDlg& b) { QTest::keyClick(&b, Qt::Key_Return); },
  };
  // Matched to endings by index: the button and Esc reject, only Enter accepts.
  const int results[] = {QDialog::Rejected, QDialog::Rejected, QDialog::Accepted};
  for (int i = 0; i < 3; ++i) {
    CMessageBoxDlg box;
    box.m_strMessage = "Port closed";
    // Set before exec(), which does not return until the box ends; the zero timer fires once its
    // event loop runs.
    QTimer::singleShot(0, &box, [&box, &endings, i] { endings[i](box); });
    EXPECT_EQ(box.exec(), results[i]) << i;
  }
}

TEST(CMessageBoxDlgTest, TheShellsBoxesNameTheirButtonsInTheUsersLanguage) {
  struct Case {
    Language language;
    const char* ok;
    QStringList save;  ///< Yes, No, Cancel
  };
  const Case cases[] = {{Language::Chinese, "确定", {"是", "否", "取消"}},
                        {Language::English, "OK", {"Yes", "No", "Cancel"}}};
  // Restores English from a destructor, so it happens however the test is left.
  struct EnglishAfter {
    ~EnglishAfter() { StringTable::instance().setLanguage(Language::English); }
  } restore;
  ShellPrompts& prompts = ShellPrompts::Default();
  for (const Case& c : cases) {
    StringTable::instance().setLanguage(c.language);
    // Notes the shown box's button texts, then presses the one named `press`.
    QStringList shown;
    // Must be called before the prompt it answers, since the prompt blocks. The timer looks every
    // 5 ms until a message box is the active modal widget, then works once.
    const auto answer = [&shown](const QString& press) {
      auto* timer = new QTimer;
      QObject::connect(timer, &QTimer::timeout, [timer, &shown, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        timer->stop();
        // Deleted later rather than at once, because this runs inside the timer's own signal.
        timer->deleteLater();
        shown.clear();
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
          shown << button->text();
          if (button->text() == press) pressed = button;
        }
        // If no button bears the text, the box is rejected so that the prompt returns and the test
        // fails instead of hanging.
        if (pressed != nullptr) pressed->click(); else box->reject();
      });
      timer->start(5);
    };
    answer(c.save[1]);
    EXPECT_EQ(prompts.AskSave(nullptr, QStringLiteral("Save?"), QStringLiteral("QM")), QMessageBox::No);
    // Both lists are sorted because the order of the buttons does not matter here, only their
    // texts.
    shown.sort();
    QStringList expected = c.save;
    expected.sort();
    EXPECT_EQ(shown, expected);
    answer(c.save[0]);
    EXPECT_TRUE(prompts.AskYesNo(nullptr, QStringLiteral("Go on?")));
    answer(QString::fromUtf8(c.ok));
    prompts.Message(nullptr, QStringLiteral("Done"));
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.ok)});
  }
}

}  // namespace
}  // namespace qm::gui::tests
