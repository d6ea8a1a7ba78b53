#include <gui/ui/CEditCommentDlg.h>

#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(CEditCommentDlgTest, testA52ndCharacterIsUndoneAndOkKeepsTheLines) {
  gui::CEditCommentDlg dlg;
  dlg.m_model.Change(0, "start");
  dlg.show();
  EXPECT_EQ(dlg.m_edtLine[0]->text(), "start");
  QLineEdit* line = dlg.m_edtLine[1];
  line->setText(QString(51, QLatin1Char('a')));
  QTest::keyClick(line, Qt::Key_B);
  EXPECT_EQ(line->text(), QString(51, QLatin1Char('a')));
  dlg.m_edtLine[2]->setText(QStringLiteral("泵"));  // two bytes in the program's encoding
  dlg.accept();
  EXPECT_EQ(dlg.m_model.Line(1), std::string(51, 'a'));
  EXPECT_EQ(dlg.m_model.Line(2).size(), 2u);
}

}  // namespace
}  // namespace qm::tests
