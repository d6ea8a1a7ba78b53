/*
 * Checks how the comment dialog limits a line's length, copies its fields to the model on accept,
 * and words its caption and labels. Text goes from the model to the fields when the dialog opens
 * and back when it is accepted.
 */
#include <gui/ui/CEditCommentDlg.h>

#include <core/platform/StringTable.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace qm::tests {
namespace {

TEST(CEditCommentDlgTest, testA52ndCharacterIsUndoneAndOkKeepsTheLines) {
  gui::CEditCommentDlg dlg;
  dlg.m_model.Change(0, "start");
  dlg.show();
  EXPECT_EQ(dlg.m_edtLine[0]->text(), "start");
  QLineEdit* line = dlg.m_edtLine[1];
  line->setText(QString(51, QLatin1Char('a')));
  // The line already holds 51 characters, so this key would make it 52; the text is expected to
  // return to the 51 it had.
  QTest::keyClick(line, Qt::Key_B);
  EXPECT_EQ(line->text(), QString(51, QLatin1Char('a')));
  dlg.m_edtLine[2]->setText(QStringLiteral("泵"));  // two bytes in the program's encoding
  dlg.accept();
  EXPECT_EQ(dlg.m_model.Line(1), std::string(51, 'a'));
  EXPECT_EQ(dlg.m_model.Line(2).size(), 2u);
}

TEST(CEditCommentDlgTest, testItsCaptionAndLabelsFollowTheEditionsLanguage) {
  for (const auto& [language, caption, label] :
       {std::tuple{Language::English, "Edit comment", "Line 4:"}, {Language::Chinese, "编辑注释", "行 4:"}}) {
    StringTable::instance().setLanguage(language);
    gui::CEditCommentDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(caption));
    auto* form = dlg.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    auto* text = qobject_cast<QLabel*>(form->labelForField(dlg.m_edtLine[3]));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QString::fromUtf8(label));
  }
  StringTable::instance().setLanguage(Language::English);
}

}  // namespace
}  // namespace qm::tests
