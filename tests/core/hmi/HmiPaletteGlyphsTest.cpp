/*
 * Guards against palette entries that a user could pick but not see. For each of two character
 * sets the test builds a ladder and an FBD program, takes the palettes of their editors and looks
 * up each entry's glyph in the atlas. BlankEntries gathers the indexes that draw nothing, and
 * Entries turns them into text so that a failure names them.
 */
#include <core/hmi/FbdHmiItemLists.h>
#include <core/hmi/HmiEditorModel.h>
#include <core/hmi/LadHmiEditorModel.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/panel/GlyphAtlas.h>
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Entries with the space byte draw nothing by design and are passed over.
constexpr std::uint8_t kBlankByte = 32;

/// The palette entries (other than the blank) whose glyph draws no pixel.
std::vector<int> BlankEntries(const HmiPalettes& palettes, int skippedEntry) {
  std::vector<int> blank;
  for (int k = 0; k < HmiPalettes::kCharacters; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (k == skippedEntry || palettes.byte[at] == kBlankByte) continue;
    const GlyphRows* rows = GlyphAtlas::Find(palettes.glyph[at]);
    // A glyph missing from the atlas counts the same as one whose rows are all zero; the null test
    // must come first.
    if (rows == nullptr || std::all_of(rows->begin(), rows->end(), [](std::uint8_t row) { return row == 0; }))
      blank.push_back(k);
  }
  return blank;
}

// An empty list gives an empty string, the value the test expects; entries 3 and 17 would give "3
// 17 ".
std::string Entries(const std::vector<int>& entries) {
  std::string text;
  for (const int k : entries) text += std::to_string(k) + " ";
  return text;
}

// Both character sets: every character of the palette draws (the ladder editor
// leaves out the entry of byte 244 on purpose).
TEST(HmiPaletteGlyphsTest, EveryCharacterOfBothEditorsPalettesDrawsAGlyph) {
  g_pFontFile = nullptr;
  for (const int charSet : {0, 1}) {
    CLADProgram ladder(ShippedCatalogueDir());
    ladder.m_nLanguageVariant = charSet;
    ladder.m_acHeader[12] = '2';
    ladder.m_acHeader[13] = '7';
    LadHmiEditorModel ladderEditor(ladder, "HALM");
    ladderEditor.Open(LadHmiOpenRequest::OfProgram(ladder));
    EXPECT_EQ(Entries(BlankEntries(ladderEditor.Palettes(), LadHmiEditorModel::kMarkerCharEntry)), "")
        << "ladder, character set " << charSet;

    CFBDProgram fbd(ShippedCatalogueDir());
    fbd.m_nLanguageVariant = charSet;
    const HmiEditorModel fbdEditor(FbdHmiItemLists::Palettes(fbd));
    // No index equals -1, so no entry is left out here apart from the blank.
    EXPECT_EQ(Entries(BlankEntries(fbdEditor.Palettes(), -1)), "")
        << "FBD, character set " << charSet;
  }
}

}  // namespace
}  // namespace qm::tests
