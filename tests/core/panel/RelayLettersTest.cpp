// The relay's own texts name the letters of some glyph codes: those codes must
// draw those letters, as the font the atlas is made from draws them.

#include <common/UnifontHex.h>
#include <core/panel/GlyphAtlas.h>
#include <core/panel/LcdLabels.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kBlankGlyph = 279;

const tools::GlyphMap& Font() {
  static const tools::GlyphMap font = [] {
    tools::GlyphMap glyphs;
    std::ifstream in(QM_UNIFONT_HEX);
    const auto error = tools::readUnifont(in, glyphs);
    EXPECT_FALSE(error.has_value()) << *error;
    return glyphs;
  }();
  return font;
}

/// The font's picture of a letter in an LCD cell: its 16 rows between a blank
/// row above and below. Letters are half-width in the font.
std::string FontPicture(char32_t letter) {
  const auto found = Font().find(letter);
  if (found == Font().end()) return "no letter in the font";
  GlyphRows rows{};
  for (std::size_t r = 0; r < 16; ++r) {
    if (found->second[2 * r + 1] != 0) return "a full-width letter";
    rows[r + 1] = found->second[2 * r];
  }
  return std::string(rows.begin(), rows.end());
}

std::string AtlasPicture(int code) {
  const GlyphRows* rows = GlyphAtlas::Find(code);
  return rows != nullptr ? std::string(rows->begin(), rows->end()) : std::string(18, '\0');
}

/// Each glyph draws the letter of the same place in the text; a blank is the
/// blank glyph.
void ExpectSpells(const std::vector<int>& glyphs, std::u32string_view text, const std::string& what) {
  ASSERT_EQ(glyphs.size(), text.size()) << what;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (text[i] == U' ') {
      EXPECT_EQ(glyphs[i], kBlankGlyph) << what << ", cell " << i;
    } else {
      EXPECT_EQ(AtlasPicture(glyphs[i]), FontPicture(text[i]))
          << what << ": glyph " << glyphs[i] << " is not the letter at cell " << i;
    }
  }
}

std::vector<int> Codes(int first, int last) {
  std::vector<int> codes;
  for (int code = first; code <= last; ++code) codes.push_back(code);
  return codes;
}

/// The rows of a glyph's picture that hold ink, top to bottom.
std::vector<std::uint8_t> InkRows(int code) {
  std::vector<std::uint8_t> rows;
  if (const GlyphRows* g = GlyphAtlas::Find(code)) {
    for (const std::uint8_t row : *g) {
      if (row != 0) rows.push_back(row);
    }
  }
  return rows;
}

/// A tick: its long stroke starts top right, it ends bottom left, and its short
/// stroke reaches the left edge above that end.
bool IsCheckMark(int code) {
  const std::vector<std::uint8_t> ink = InkRows(code);
  if (ink.size() < 4) return false;
  const bool topRight = (ink.front() & 0xF0) == 0 && (ink.front() & 0x0F) != 0;
  const bool bottomLeft = (ink.back() & 0x0F) == 0 && (ink.back() & 0xF0) != 0;
  const bool shortStroke = std::any_of(ink.begin(), ink.end() - 1, [](std::uint8_t r) { return (r & 0xC0) != 0; });
  return topRight && bottomLeft && shortStroke;
}

/// A cross: two strokes mirrored left to right, apart at the top and the
/// bottom and meeting between.
bool IsCross(int code) {
  const std::vector<std::uint8_t> ink = InkRows(code);
  if (ink.size() < 3) return false;
  const auto mirrored = [](std::uint8_t r) {
    std::uint8_t m = 0;
    for (int x = 0; x < 8; ++x) m = static_cast<std::uint8_t>(m | (((r >> x) & 1) << (7 - x)));
    return m;
  };
  const auto runs = [](std::uint8_t r) { return std::popcount(static_cast<std::uint8_t>(r & ~(r >> 1))); };
  const bool symmetric = std::all_of(ink.begin(), ink.end(), [&](std::uint8_t r) { return r == mirrored(r); });
  const bool meet = std::any_of(ink.begin(), ink.end(), [&](std::uint8_t r) { return runs(r) == 1; });
  return symmetric && runs(ink.front()) == 2 && runs(ink.back()) == 2 && meet;
}

}  // namespace

// The glyphs the screens name by their meaning draw it: the digits, the role
// and sign letters, the cross and the check mark of a setting.
TEST(RelayLettersTest, GlyphsNamedByMeaningDrawIt) {
  ExpectSpells(Codes(295, 304), U"0123456789", "the digits");
  ExpectSpells({325, 324, 330, 332}, U"NMSU", "the remote I/O roles and the signs");
  ExpectSpells({367}, U"x", "the cross");
  EXPECT_TRUE(IsCross(367));
  for (const int code : {498, 482}) {
    EXPECT_TRUE(IsCheckMark(code)) << code;
    EXPECT_NE(AtlasPicture(code), FontPicture(U'\u03A3')) << code << " is no sigma";
  }
}

// Language 9 writes its words in its own alphabet from 664 on (the yo after the
// ye, as the words place И at 673); the Turkish, Polish and German words name
// single codes.
TEST(RelayLettersTest, CodesTheTextsNameDrawTheirLetters) {
  ExpectSpells(Codes(664, 692), U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫ", "language 9's alphabet");
  ExpectSpells(Codes(693, 696), U"ЬЭЮЯ", "the end of language 9's alphabet");
  ExpectSpells({684, 668, 664, 676, 673, 683}, U"УДАЛИТ", "the delete question");
  ExpectSpells({665, 676, 679, 675}, U"БЛОК", "the block-reset question");
  ExpectSpells({666, 683, 680, 678, 682, 681, 688, 683, 682, 665}, U"ВТПНСРЧТСБ", "the weekday pairs");
  ExpectSpells({705, 713, 724, 727, 417, 418, 397}, U"ÇİŞÜŁŃÖ", "Turkish, Polish and German letters");
}

// The labels spell the words with those glyphs, not with Latin stand-ins.
TEST(RelayLettersTest, LabelsSpellTheLanguagesOwnLetters) {
  struct Case {
    LcdLabel label;
    int language;
    std::u32string_view text;
  };
  const LcdLabelTable& table = LcdLabelTable::BuiltIn();
  for (const Case& c : {Case{LcdLabel::LanguageName9, 1, U"РУССКИЙ"}, Case{LcdLabel::LanguageName10, 1, U"TÜRKÇE"},
                        Case{LcdLabel::LanguageName8, 1, U"POLSKI"}, Case{LcdLabel::Password, 8, U"HASŁO"},
                        Case{LcdLabel::Password, 10, U"ŞİFRE"}, Case{LcdLabel::Password, 9, U"ПАРОЛЬ"},
                        Case{LcdLabel::DeleteLineQuestion, 10, U"SİL SATIR"},
                        Case{LcdLabel::BlockResetQuestion, 10, U"BLOGU SİL"},
                        Case{LcdLabel::DeleteLineQuestion, 8, U"USUŃ Ln  "},
                        Case{LcdLabel::FbdClearProgram, 10, U"PROG TEMİZLE"},
                        Case{LcdLabel::FbdClearProgram, 8, U"WYCZYŚĆ PROG."},
                        Case{LcdLabel::FbdClearProgram, 9, U"СТЕРЕТЬ ПРОГ."},
                        Case{LcdLabel::RunStopStopped, 9, U"ПУСК"}, Case{LcdLabel::RunStopRunning, 9, U"СТОП"}}) {
    const auto glyphs = table.Glyphs(c.label, c.language);
    ExpectSpells({glyphs.begin(), glyphs.end()}, c.text,
                 std::string(LcdLabelTable::NameOf(c.label)) + " " + std::to_string(c.language));
  }
}

}  // namespace qm::tests
