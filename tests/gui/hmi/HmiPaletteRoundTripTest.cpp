// Every character of both HMI/Text editors' palettes, picked into a page: the
// picture the palette shows is the one the preview, the panel and print show,
// before and after the project is saved and opened again, and the page keeps
// the byte the entry writes.

#include "../app/FbdStationWindow.h"
#include "../fbd/FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/hmi/HmiPreviewPainter.h>
#include <core/hmi/LadHmiEditorModel.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/hmi/RenderHmiPages.h>
#include <core/model/CHMI.h>
#include <core/model/LcdGlyphs.h>
#include <core/panel/GlyphAtlas.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/ladder/LadderHmiScreen.h>
#include <core/print/FbdPrintJob.h>
#include <core/print/LadderPrintJob.h>
#include <gui/hmi/CFBDHmiTextDlg.h>
#include <gui/hmi/CLADHmiTextDlg.h>

#include <support/ManualClock.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Both tests spread the palette over pages of this many cells, so a page and cell pair leads back
// to one entry.
constexpr int kCells = HmiPage::kCells;
/// The page of the entries 128..191, the bytes 160..223: the relay's letters.
constexpr int kLettersPage = 2;

/// A glyph's 8 x 18 picture as bytes; a code without a glyph draws blank.
std::string Picture(int glyph) {
  // A missing glyph gives a string of the same length as a drawn one, all zero bytes, so it
  // compares equal to a glyph whose rows are blank.
  const GlyphRows* rows = GlyphAtlas::Find(glyph);
  return rows != nullptr ? std::string(rows->begin(), rows->end()) : std::string(GlyphAtlas::kHeight, '\0');
}

/// One palette entry as it was picked: where it went, the byte it writes and
/// the picture the palette showed.
struct Pick {
  int entry;
  int page;
  int cell;
  std::uint8_t byte;
  std::string picture;
};

/// Clicks a palette entry where the user would.
void ClickEntry(QDialog& dialog, int entry, const HmiEditorLayout& layout) {
  // One pixel in from the corner keeps the click inside the entry instead of on its edge.
  const Rect at = HmiEditorGeometry::PaletteEntry(0, entry, layout);
  const QPoint point(at.left + 1, at.top + 1);
  // The click has to reach the child widget lying under the point, in that widget's own
  // coordinates. A failed assertion leaves only this function; the caller's loop goes on.
  QWidget* canvas = dialog.childAt(point);
  ASSERT_NE(canvas, nullptr) << entry;
  QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->mapFrom(&dialog, point));
}

/// Entry k goes to page k / 64, cell k % 64.
Pick PickAt(int entry, const HmiPalettes& palettes) {
  // Entry 130 gives page 2, cell 2. The picture is taken from the palette's glyph here, before the
  // click, so later checks have a reference that the editor's page cannot influence.
  const auto at = static_cast<std::size_t>(entry);
  return {entry, entry / kCells, entry % kCells, palettes.byte[at], Picture(palettes.glyph[at])};
}

/// Where a picked picture or byte differs: the entry and what differs.
void ExpectPicture(const Pick& pick, int glyph, const char* where) {
  // Pictures are compared, not glyph numbers: two different numbers that draw the same rows pass.
  EXPECT_EQ(Picture(glyph), pick.picture) << where << ": entry " << pick.entry << " (byte " << int(pick.byte)
                                          << ") shows glyph " << glyph;
}

/// With QM_SCREENSHOT_DIR set, the editor as the picks left it, palette and
/// preview, for the documentation: "<prefix>-<character set + 1>.png".
void SaveScreenshot(const QImage& picture, const char* prefix, int charSet) {
  const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  const QDir dir(QString::fromLocal8Bit(folder));
  EXPECT_TRUE(QDir().mkpath(dir.path()));
  EXPECT_TRUE(picture.save(dir.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(prefix)).arg(charSet + 1))));
}

// The parameter is the language variant, which selects the character set. The window fixture
// supplies the programs, the queued dialog handlers and the save and reopen steps that both tests
// use.
class HmiPaletteRoundTripTest : public ::testing::TestWithParam<int>, public FbdStationWindow {
protected:
  int CharSet() const { return GetParam(); }
  // Pages count from 1 here, as in the names given when the blocks are added. The result is null
  // when no block has the name or when the block found is not a CHMI.
  const CHMI* HmiBlock(int page) const {
    for (const auto& block : fbdProgram->m_Blocks.m_aItems) {
      if (block->m_strName == HmiPageName(page)) return dynamic_cast<const CHMI*>(block.get());
    }
    return nullptr;
  }
  ManualClock clock;
};

TEST_P(HmiPaletteRoundTripTest, testLadderEditorPanelAndPrintShowWhatThePaletteShows) {
  program->m_nLanguageVariant = CharSet();
  // The glyph map has to belong to the same set as the variant just assigned, or the palette and
  // the pages would be drawn from different tables.
  BuildLcdGlyphMap(program->m_anCharGlyph, CharSet());
  std::vector<Pick> picks;
  // The handler is queued first because RunCommand() below opens the dialog that it drives.
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto& editor = dynamic_cast<gui::CLADHmiTextDlg&>(dialog);
    const HmiPalettes& palettes = editor.Model().Palettes();
    for (int k = 0; k < HmiPalettes::kCharacters; ++k) {
      // Skipping this entry leaves its cell unpicked and makes the expected number of picks one
      // less than the palette's size.
      if (k == LadHmiEditorModel::kMarkerCharEntry) continue;  // not offered
      const Pick pick = PickAt(k, palettes);
      editor.m_tab->setCurrentIndex(pick.page);
      // The tab and the cursor are set anew for each pick, so the target cell does not depend on
      // where the previous pick left the cursor.
      editor.Model().PlaceCursor(pick.cell);
      ClickEntry(dialog, k, kLadderHmiLayout);
      ExpectPicture(pick, editor.Model().Glyphs(pick.page)[static_cast<std::size_t>(pick.cell)], "preview");
      picks.push_back(pick);
    }
    editor.m_tab->setCurrentIndex(kLettersPage);
    SaveScreenshot(editor.Grab(), "ladder-hmi-text-characters", CharSet());
    editor.m_btnOk->click();
    return false;
  });
  RunCommand(cmd::kHmiText);
  // Stops the test if the dialog handler did not run to its end; picks.back() below also relies on
  // the list not being empty.
  ASSERT_EQ(picks.size(), static_cast<std::size_t>(HmiPalettes::kCharacters - 1));

  SaveCloseOpen("palette.kxp");
  // The earlier project has been closed, so the fixture is bound to the reopened one before
  // program is used again.
  Bind();
  ASSERT_EQ(program->m_nLanguageVariant, CharSet());
  HmiGlyphGrid print;
  LadderHmiPrintRenderer()(*program, print);
  std::array<HmiGlyphGrid, 1> screenGrid;
  std::array<int, kCells> digits{};
  std::array<int, kCells> fields{};
  std::vector<std::array<int, kCells>> panel;
  // Picks count pages from 0 and the panel's screens from 1, hence page + 1 in the call.
  for (int page = 0; page <= picks.back().page; ++page) {
    LcdBuffer lcd;
    RenderLcdHmiScreen({lcd, screenGrid[0], digits, fields}, *program, LocalDateTime{}, page + 1);
    auto& cells = panel.emplace_back();
    // The display is addressed by row and column, 16 cells to a row: cell 35 is row 2, column 3.
    for (int cell = 0; cell < kCells; ++cell) cells[static_cast<std::size_t>(cell)] = lcd.At(cell / 16, cell % 16);
  }
  for (const Pick& pick : picks) {
    // The stored screens are shifted by one as well: entry 130 is expected in m_hmiScreens[3][2].
    EXPECT_EQ(program->m_hmiScreens[static_cast<std::size_t>(pick.page + 1)][static_cast<std::size_t>(pick.cell)],
              pick.byte)
        << "entry " << pick.entry;
    ExpectPicture(pick, panel[static_cast<std::size_t>(pick.page)][static_cast<std::size_t>(pick.cell)], "panel");
    ExpectPicture(pick, print.Page(pick.page)[static_cast<std::size_t>(pick.cell)], "print");
  }

  // The editor opened on the reopened project previews the same pictures.
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto& editor = dynamic_cast<gui::CLADHmiTextDlg&>(dialog);
    for (const Pick& pick : picks)
      ExpectPicture(pick, editor.Model().Glyphs(pick.page)[static_cast<std::size_t>(pick.cell)], "reopened preview");
    // This visit only compares pictures, so it leaves through Cancel.
    editor.m_btnCancel->click();
    return false;
  });
  RunCommand(cmd::kHmiText);
}

TEST_P(HmiPaletteRoundTripTest, testFbdEditorPanelAndPrintShowWhatThePaletteShows) {
  OpenFbdProject(MakeEmptyFbdProgram);
  fbdProgram->m_nLanguageVariant = CharSet();
  // Rounds up so that a partly filled last page gets its block: 193 entries would need (193 + 63)
  // / 64 = 4 pages.
  const int pages = (HmiPalettes::kCharacters + kCells - 1) / kCells;
  for (int n = 1; n <= pages; ++n) AddFbdBlock(*fbdProgram, CHMI::kType, HmiPageName(n), {300, 100 * n});
  // The blocks went straight into the program, so the number pools and the view are brought up to
  // date after the last one.
  fbdProgram->RebuildNumberPools();
  fbdView->OnInitialUpdate();
  std::vector<Pick> picks;
  WhenDialog<gui::CFBDHmiTextDlg>([&](gui::CFBDHmiTextDlg& editor) {
    ASSERT_EQ(editor.m_cboPage->count(), pages);
    const HmiPalettes palettes = editor.Editor().Palettes();
    for (int k = 0; k < HmiPalettes::kCharacters; ++k) {
      // No entry is left out in this editor, so the count checked afterwards is the full palette.
      const Pick pick = PickAt(k, palettes);
      editor.m_cboPage->setCurrentIndex(pick.page);
      // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the test
      // emits it to make the editor change pages.
      emit editor.m_cboPage->activated(pick.page);
      editor.Editor().PlaceCursor(pick.cell);
      ClickEntry(editor, k, kFbdHmiLayout);
      ExpectPicture(pick, editor.Editor().Page(pick.page).glyph[static_cast<std::size_t>(pick.cell)], "preview");
      picks.push_back(pick);
    }
    editor.m_cboPage->setCurrentIndex(kLettersPage);
    emit editor.m_cboPage->activated(kLettersPage);
    SaveScreenshot(editor.Grab(), "fbd-hmi-text-characters", CharSet());
    editor.m_btnOk->click();
  });
  RunCommand(cmd::kHmiText);
  ASSERT_EQ(picks.size(), static_cast<std::size_t>(HmiPalettes::kCharacters));

  SaveCloseOpen("palette.kxp");
  BindFbd();
  ASSERT_EQ(fbdProgram->m_nLanguageVariant, CharSet());
  FbdPrintJob print;
  print.Prepare(*fbdProgram, clock);
  std::vector<std::array<int, kCells>> panel;
  for (int n = 1; n <= pages; ++n) {
    RenderHmiPage(*fbdProgram, n, clock);
    // Each render writes into the same m_anHmiCells, so the page is copied before the next one
    // replaces it.
    panel.push_back(fbdProgram->m_anHmiCells);
  }
  for (const Pick& pick : picks) {
    const CHMI* hmi = HmiBlock(pick.page + 1);
    ASSERT_NE(hmi, nullptr);
    // Where the text is held as signed char, a byte above 127 reads as negative: 162 would compare
    // as -94 without the cast.
    EXPECT_EQ(static_cast<std::uint8_t>(hmi->m_szText[static_cast<std::size_t>(pick.cell)]), pick.byte)
        << "entry " << pick.entry;
    ExpectPicture(pick, panel[static_cast<std::size_t>(pick.page)][static_cast<std::size_t>(pick.cell)], "panel");
    ExpectPicture(pick, print.Screens()[static_cast<std::size_t>(pick.page)][static_cast<std::size_t>(pick.cell)],
                  "print");
  }
}

// Both tests run once for each variant, so their screenshots end in 1 and 2.
INSTANTIATE_TEST_SUITE_P(CharacterSets, HmiPaletteRoundTripTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace qm::tests
