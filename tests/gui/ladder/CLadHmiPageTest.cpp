/*
 * Checks the HMI page: its mode list, its picture of the display and its way into the text editor.
 * Data flows from the program into the widgets at Open and back into m_hmiParams at OK, where H
 * number n keeps its mode in byte 10 * (n - 1) + 2. The editor and the message box are replaced by
 * callbacks on the dialog, set before the Edit button is clicked. The picture is compared both as
 * an image and as rows of glyphs.
 */
#include <gui/ladder/CLadHmiPage.h>

#include "InstructionPageKit.h"
#include "../../core/hmi/HmiGlyphText.h"

#include <core/ladder/HmiPageModel.h>
#include <core/model/ElementTypes.h>
#include <gui/ladder/CLadAnalogComparePage.h>
#include <gui/ladder/CLadModePicture.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/UiText.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace qm::gui::tests {
namespace {

TEST(CLadHmiPageTest, ModeOfH05GoesIntoItsRecord) {
  // Each pair is a list entry and the mode byte it must store: entry 0 gives 0x10 and entry 1
  // gives 0x20. A new kit per pair keeps the first result from leaking into the second.
  for (const auto& [entry, stored] : {std::pair{1, 0x20}, {0, 0x10}}) {
    InstructionPageKit kit;
    CLadHmiPage* page = kit.Open<CLadHmiPage>(ElemType::H, 'H', 5);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_lblRange->text(), "(01-1F)");
    EXPECT_EQ(page->m_grpNumber->title(), TableText(61647));
    EXPECT_EQ(page->m_picture->Mode(), 0);
    Choose(*page->m_cbxMode, entry);
    EXPECT_EQ(page->m_lblModeText->text(), TableText(stored == 0x10 ? 61515 : 61518));
    ASSERT_TRUE(kit.Ok());
    // H05 is index 4 in ten-byte records, and the mode is byte 2: 4 * 10 + 2 = 42.
    EXPECT_EQ(kit.program.m_hmiParams.bytes[42], stored);
  }
}

TEST(CLadHmiPageTest, ThePageShowsItsOwnPictureNotTheComparators) {
  InstructionPageKit hmiKit;
  CLadHmiPage* page = hmiKit.Open<CLadHmiPage>(ElemType::H, 'H', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_picture->Kind(), ModePictureKind::HmiGrid);
  InstructionPageKit compareKit;
  auto* compare = compareKit.Open<CLadAnalogComparePage>(ElemType::G, 'G', 1);
  ASSERT_NE(compare, nullptr);
  const QImage hmi = page->m_picture->grab().toImage();
  const QImage comparator = compare->m_picture->grab().toImage();
  // The sizes must agree first, since images of different size would differ whatever was drawn on
  // them.
  ASSERT_EQ(hmi.size(), comparator.size());
  EXPECT_NE(hmi, comparator);
}

TEST(CLadHmiPageTest, ThePagePictureShowsRowsAsThePrintoutDoes) {
  InstructionPageKit kit;
  const auto record = kit.program.m_drParams.Record(2);
  // The value is held as decimal digits, two to a byte, so 0x00 and 0x42 read as 00042 in the
  // first row.
  record[2] = 0x00;
  record[3] = 0x42;
  auto& page = kit.program.m_hmiScreens[1];
  const std::array<std::uint8_t, 6> rows[] = {{240, 'D', '0', '2', ' ', '1'}, {240, 'O', '0', '1', ' ', '1'}};
  // Rows start 16 bytes apart in the screen page; only the first six bytes of each are replaced
  // here.
  for (std::size_t r = 0; r < 2; ++r) std::copy(rows[r].begin(), rows[r].end(), page.begin() + 16 * r);
  CLadHmiPage* hmi = kit.Open<CLadHmiPage>(ElemType::H, 'H', 1);
  ASSERT_NE(hmi, nullptr);
  const auto& glyphs = hmi->m_picture->PageGlyphs();
  ASSERT_TRUE(glyphs.has_value());
  const auto row = [&](int r) {
    return ::qm::tests::GlyphText(std::span<const int>(*glyphs).subspan(static_cast<std::size_t>(16 * r), 16));
  };
  // Both expected strings are 16 characters long, so the trailing blanks count. The D02 row
  // carries its value after the equals sign, while the O01 row ends there.
  EXPECT_EQ(row(0), " D02= 00042     ");
  EXPECT_EQ(row(1), " O01=           ");
}

TEST(CLadHmiPageTest, EditOpensTheEditorAndItsModesSurviveOk) {
  InstructionPageKit kit;
  kit.program.m_hmiParams.bytes[2] = 0x10;
  kit.program.m_hmiParams.bytes[12] = 0x11;
  HmiEditorRequest asked;
  kit.dialog.m_dialogs.hmiTextEditor = [&asked](CLADProgram& program, const HmiEditorRequest& request) {
    asked = request;
    // The editor's OK writes byte 2 of every page from its flags; it shows H03 too.
    for (int page = 0; page < HmiEditorRequest::kPages; ++page) {
      program.m_hmiParams.bytes[static_cast<std::size_t>(10 * page + 2)] =
          request.display[static_cast<std::size_t>(page)] || page == 2 ? 0x10 : 0x20;
    }
    return true;
  };
  CLadHmiPage* page = kit.Open<CLadHmiPage>(ElemType::H, 'H', 3);
  ASSERT_NE(page, nullptr);
  page->m_btnEdit->click();
  EXPECT_TRUE(asked.display[0]);
  EXPECT_FALSE(asked.display[1]);  // 0x11 is not exactly "display"
  // Pages are counted from zero, so H03 is 2.
  EXPECT_EQ(asked.firstPage, 2);
  EXPECT_EQ(page->m_cbxMode->currentIndex(), 0);
  ASSERT_TRUE(kit.Ok());
  EXPECT_EQ(kit.program.m_hmiParams.bytes[22], 0x10);
  // H02 went in as 0x11 and was not flagged as display, so the editor turned it into 0x20. OK on
  // the H03 page must leave that in place.
  EXPECT_EQ(kit.program.m_hmiParams.bytes[12], 0x20);
}

TEST(CLadHmiPageTest, WithoutTheEditorEditSaysSoAndCancelKeepsTheTable) {
  InstructionPageKit kit;
  std::vector<QString> messages;
  kit.dialog.m_showMessage = [&messages](const QString& text) { messages.push_back(text); };
  const std::vector<std::uint8_t> before(kit.program.m_hmiParams.bytes.begin(), kit.program.m_hmiParams.bytes.end());
  CLadHmiPage* page = kit.Open<CLadHmiPage>(ElemType::H, 'H', 1);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxMode, 0);
  page->m_btnEdit->click();
  // No editor callback is set in this test, so the click must end in exactly one message.
  EXPECT_EQ(messages, std::vector<QString>{TableText(64352)});
  kit.dialog.m_btnCancel->click();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_hmiParams.bytes.begin()));
}

TEST(CLadHmiPageTest, WhileSimulatedNumberAndModeAreLockedButEditIsNot) {
  InstructionPageKit kit("DAV");
  kit.program.m_bSimulating = 1;
  CLadHmiPage* page = kit.Open<CLadHmiPage>(ElemType::H, 'H', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->m_grpNumber->title(), TableText(61647));
  EXPECT_FALSE(page->m_cbxNumber->isEnabled());
  EXPECT_FALSE(page->m_cbxMode->isEnabled());
  // Edit and the symbol button stay usable while the number and the mode are locked.
  EXPECT_TRUE(page->m_btnEdit->isEnabled());
  EXPECT_TRUE(page->m_btnSymbol->isEnabled());
  kit.program.m_bSimulating = 0;
}

}  // namespace
}  // namespace qm::gui::tests
