/*
 * Checks that a choice in the hint dialog reaches its listener as a queued message, and that the
 * dialog's button text follows the language of the string table. StringTable is one instance
 * shared by the whole process, so the language test sets it before building each dialog and ends
 * by setting it back to English.
 */
#include <core/platform/StringTable.h>
#include <gui/ui/CAtUnitHintDlg.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm::gui::tests {
namespace {

TEST(CAtUnitHintDlgTest, AChoiceIsPostedToThePageOfItsSlot) {
  CAtUnitHintDlg hint;
  std::vector<int> received;
  QObject::connect(&hint, &CAtUnitHintDlg::notified, [&](int message) { received.push_back(message); });
  hint.Arm(1, 3);
  EXPECT_EQ(hint.m_rbtnSecond->text(), "F(-1480~11120)");
  EXPECT_FALSE(hint.m_cbxRegister->isEnabled());
  hint.m_rbtnSecond->click();
  EXPECT_TRUE(hint.m_cbxRegister->isEnabled());
  EXPECT_TRUE(received.empty());  // posted, not sent
  // Delivers the queued message; before the event loop runs, received stays empty.
  QCoreApplication::processEvents();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.front(), 1063);
  // Emitted by hand because setCurrentIndex() does not raise activated, the signal of a user's
  // pick.
  emit hint.m_cbxRegister->activated(2);
  EXPECT_EQ(hint.m_lblChannel->text(), "--AT03");
  EXPECT_EQ(hint.Model().m_nChoice, 2);
}

TEST(CAtUnitHintDlgTest, ItsButtonSpeaksTheUsersLanguage) {
  for (const auto& [language, ok] : {std::pair{Language::Chinese, "确定"}, std::pair{Language::English, "OK"}}) {
    StringTable::instance().setLanguage(language);
    CAtUnitHintDlg hint;
    auto* button = hint.findChild<QPushButton*>(QStringLiteral("btnOk"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(ok));
  }
  StringTable::instance().setLanguage(Language::English);
}

}  // namespace
}  // namespace qm::gui::tests
