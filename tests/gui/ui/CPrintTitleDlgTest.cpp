/*
 * Loads a title block into the print title dialog, edits the fields and reads the stored texts
 * back, with one text that just fits its bytes and one that does not.
 */
#include <gui/ui/CPrintTitleDlg.h>
#include <support/RecordingUiHost.h>

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>

namespace qm::tests {
namespace {

TEST(CPrintTitleDlgTest, testTextsRoundTripAndTooLongIsRefused) {
  RecordingUiHost host;
  LadTitleBlock block{};
  std::strcpy(block.acCompany.data(), "ACME");
  gui::CPrintTitleDlg dlg;
  dlg.m_model.Load(block);
  dlg.show();
  EXPECT_EQ(dlg.m_edtField[PrintTitleModel::kCompany]->text(), "ACME");
  EXPECT_FALSE(dlg.m_edtPage->isEnabled());
  dlg.m_edtField[PrintTitleModel::kTitle]->setText(QStringLiteral("Pumps"));
  // Thirteen Chinese characters fit the edit but take 26 bytes: exactly the title's room.
  dlg.m_edtField[PrintTitleModel::kTitle]->setText(QString(13, QChar(0x6CF5)));
  dlg.m_edtField[PrintTitleModel::kVersion]->setText(QString(6, QChar(0x6CF5)));  // 12 bytes: too long
  dlg.accept();
  // A refused accept keeps the dialog open with a message; correcting the version alone lets the
  // next one through.
  EXPECT_TRUE(dlg.isVisible());
  ASSERT_FALSE(host.Messages().empty());
  dlg.m_edtField[PrintTitleModel::kVersion]->setText(QStringLiteral("1.2"));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  LadTitleBlock out{};
  ASSERT_TRUE(dlg.m_model.Store(out));
  EXPECT_EQ(std::string(out.acVersion.data()), "1.2");
  // 13 characters at two bytes each make 26; in UTF-8 they would take 39.
  EXPECT_EQ(std::strlen(out.acTitle.data()), 26u);
}

}  // namespace
}  // namespace qm::tests
