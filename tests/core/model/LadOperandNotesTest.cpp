#include <core/model/LadOperandNotes.h>
#include <support/TestPaths.h>

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace qm::tests {
namespace {

const std::string kLadOperandNotesCatalogue = ::qm::tests::ShippedCatalogueDir();

using Record = std::array<std::uint8_t, 4>;

/// The record of a four-character key text ("AR05").
Record Rec(std::string_view text) {
  Record r{};
  std::copy_n(text.begin(), r.size(), r.begin());
  return r;
}

class LadOperandNotesTest : public ::testing::Test {
protected:
  LadOperandNotesTest() {
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(kLadOperandNotesCatalogue);
    // One symbol per family, named after its key text.
    for (const char* key : {"II0A", "MM05", "RR05", "AR05", "DR05", "AS05", "LG05", "GG05", "MX05", "PI05",
                            "MU05", "MD05", "SS05", "FF05", "CC05", "TT05"}) {
      LadOperandNotes::SetElementNote(*p, Rec(key), key);
    }
  }
  void Put(int offset, const LadderCell& cell) { std::copy(cell.begin(), cell.end(), p->m_grid.begin() + offset); }

  std::unique_ptr<CLADProgram> p;
};

TEST_F(LadOperandNotesTest, OperandNoteByElementType) {
  struct Case {
    int type;
    int index;
    const char* note;
  };
  // clang-format off
  const Case cases[] = {
      {ElemType::I, 9, "II0A"},      // I0A
      {ElemType::M, 4, "MM05"},
      {ElemType::MV, 4, ""},         // MV05 has its own family, apart from M05
      {ElemType::CV, 4, ""},
      {ElemType::DR, 4, "DR05"},
      {ElemType::LG, 4, "LG05"},
      {ElemType::D, 4, ""},          // edge contacts have no symbols
      {ElemType::EmptyCoil, 4, ""},
      {ElemType::T, 5, ""},          // T06: none set
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, c.type, c.index), c.note) << c.type;
  }
}

TEST_F(LadOperandNotesTest, CellNoteLooksAtThePrefixOnlyInTheCoilCell) {
  Put(12, TwoLetterCoilCell("AR", 5));                 // line 0 coil AR05
  Put(16, ContactCell('R', 5, false));                 // line 1 contact R05
  Put(28, CoilCell(CoilPrefix::Reset, 'R', 5));        // line 1 coil R05
  Put(32, ContactCell('g', 5, true));                  // line 2, a normally closed G05
  Put(44, TwoLetterCoilCell("LG", 5));
  Put(60, TwoLetterCoilCell("MD", 5));
  Put(48, ContactCell('F', 5, false));
  struct Case {
    int offset;
    const char* note;
  };
  for (const Case& c : {Case{13, "AR05"}, Case{16, "RR05"}, Case{29, "RR05"}, Case{32, "GG05"}, Case{45, "LG05"},
                        Case{61, "MD05"}, Case{48, "FF05"}, Case{0, ""}, Case{-1, ""}, Case{9998, ""}}) {
    EXPECT_EQ(LadOperandNotes::CellNote(*p, c.offset), c.note) << c.offset;
  }
}

TEST_F(LadOperandNotesTest, ElementNoteByRecord) {
  struct Case {
    Record record;
    const char* note;
  };
  // clang-format off
  const Case cases[] = {
      {Rec("aR05"), "AR05"}, {Rec("dr05"), "DR05"}, {Rec("mX05"), "MX05"}, {Rec("pI05"), "PI05"},
      {Rec("LG05"), "GG05"},  // no LG here
      {Rec("FF05"), ""},      // F has no symbol here
      {Rec("Mu05"), ""},      // U upper case only
      {Rec("MU05"), "MU05"}, {Rec("SS05"), "SS05"}, {Rec("AS05"), "AS05"},
      {Rec("TT0G"), ""},      // G is no hex digit
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(LadOperandNotes::GetElementNote(*p, c.record), c.note)
        << std::string(c.record.begin(), c.record.end());
  }
}

TEST_F(LadOperandNotesTest, EmptyTextRemovesTheSymbolAndStillCreatesTheMap) {
  LadOperandNotes::SetElementNote(*p, Rec("TT05"), "");
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, ElemType::T, 4), "");
  LadOperandNotes::SetElementNote(*p, Rec("YY01"), "");
  ASSERT_NE(p->m_pElemNote->FindList(NoteKind::Y), nullptr);
  EXPECT_TRUE(p->m_pElemNote->FindList(NoteKind::Y)->Entries().empty());
  // A record that names no kind adds nothing.
  const std::size_t maps = p->m_pElemNote->Lists().size();
  LadOperandNotes::SetElementNote(*p, Rec("DX01"), "x");
  EXPECT_EQ(p->m_pElemNote->Lists().size(), maps);
}

TEST_F(LadOperandNotesTest, LineIsEmptyOnlyWithoutElementsAndVerticalLinks) {
  p->m_rowKind[1] = kRowComment;
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, 0), 1);
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, 1), 0);  // a comment row
  // Row 3 is program line 2 (one comment row above it).
  Put(2 * 16 + 4, ContactCell('I', 1, false));
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, 3), 0);
  p->m_linkArea[3 * 16 + 7] = 1;
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, 4), 1);  // link bytes 0 and 1 are no link
  p->m_linkArea[3 * 16 + 7] = 3;
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, 4), 0);  // a vertical link
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, -1), 0);
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, kMaxDisplayRows), 0);
}

TEST_F(LadOperandNotesTest, FiveContactLinesLookAtTheWiderRow) {
  p->m_bFiveContact = 1;
  p->SetupDimensions();
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, 0), 1);
  p->m_grid[17] = 'X';
  EXPECT_EQ(LadOperandNotes::IsLineEmpty(*p, 0), 0);
}

}  // namespace
}  // namespace qm::tests
