#include <gui/ui/CMessageBoxDlg.h>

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
  const int belowButton = before.height() - box.m_Button->geometry().bottom();
  box.m_strMessage = QString(80, 'W') + "\nline 2\nline 3\nline 4\nline 5";
  box.m_strCaption = "Communication";
  box.FitToText();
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
  const int results[] = {QDialog::Rejected, QDialog::Rejected, QDialog::Accepted};
  for (int i = 0; i < 3; ++i) {
    CMessageBoxDlg box;
    box.m_strMessage = "Port closed";
    QTimer::singleShot(0, &box, [&box, &endings, i] { endings[i](box); });
    EXPECT_EQ(box.exec(), results[i]) << i;
  }
}

}  // namespace
}  // namespace qm::gui::tests
