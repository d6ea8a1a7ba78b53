/*
 * Checks the contact symbol list: the operand kinds it offers, the symbols typed into its rows,
 * and the marks for used and switched-on operands. Open() connects the model to the fixture's
 * program, view and notes and fills the rows of one kind; a test then edits symbols and commits
 * them, or calls Tick() to refresh the marks. The program and its note lists are shared with the
 * model, so tests change them directly between calls to see what it picks up and what it leaves
 * alone.
 */
#include "../ladder/LadderEditFixture.h"

#include <core/tools/ContactSymbolModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class ContactSymbolModelTest : public LadderEditFixture {
protected:
  // The program is set before the kind because its generation and model code decide which kinds
  // are offered. Calling this again in a test fills the rows anew from the program's present
  // state.
  void Open(int kind) {
    model.SetTarget(prog.get(), &view, prog->m_pElemNote.get());
    model.SetKind(kind);
    model.Reload();
  }
  // A blank follows every text, the last one too, so the expected strings end in a blank.
  std::string EntryTexts() const {
    std::string texts;
    for (const auto* k : model.Entries()) texts += std::string(k->text) + " ";
    return texts;
  }
  /// Rows whose column (used or status) holds "*".
  std::vector<std::string> Marked(bool status = false) const {
    std::vector<std::string> names;
    for (const auto& row : model.Rows()) {
      // Anything other than "*" counts as unmarked, so the status " " of an operand that is off
      // and the "" of one without a state are not told apart here.
      if ((status ? row.status : row.used) == "*") names.push_back(row.name);
    }
    return names;
  }
  // Gives the position that OnSelchangeKind() takes, or -1 when the kind is not offered.
  int EntryOf(const char* text) const {
    for (std::size_t i = 0; i < model.Entries().size(); ++i) {
      if (std::string(model.Entries()[i]->text) == text) return static_cast<int>(i);
    }
    return -1;
  }
  ContactSymbolModel model;
};

TEST_F(ContactSymbolModelTest, ComboFollowsGenerationAndModelBits) {
  // Generation 1 lacks J, K, NI, NQ, F and LG. Of the model codes, 0x34 offers P, L and MU, 0x04
  // only P of these three, and 0x00 none of them.
  const struct {
    int generation;
    int code;
    const char* entries;
  } cases[] = {
      {0, 0x34, "I X Z Q Y M N J K NI NQ T C R G H P L AS MD PI MX AR DR S MU AT AQ A V F LG "},
      {1, 0x34, "I X Z Q Y M N T C R G H P L AS MD PI MX AR DR S MU AT AQ A V "},
      {0, 0x00, "I X Z Q Y M N J K NI NQ T C R G H AS MD PI MX AR DR S AT AQ A V F LG "},
      {1, 0x04, "I X Z Q Y M N T C R G H P AS MD PI MX AR DR S AT AQ A V "},
  };
  for (const auto& c : cases) {
    prog->m_nGeneration = c.generation;
    prog->m_nModelCode = c.code;
    Open(NoteKind::T);
    EXPECT_EQ(EntryTexts(), c.entries);
    // The place of T moves with the kinds before it: entry 11 when J, K, NI and NQ are offered,
    // entry 7 without them. The selection must follow the kind and not a fixed position.
    EXPECT_EQ(model.Entries()[static_cast<std::size_t>(model.SelectedEntry())]->kind, NoteKind::T);
  }
  // A kind the program does not offer opens as I.
  Open(NoteKind::L);
  // The program still has code 0x04 from the last case, which offers no L.
  EXPECT_EQ(model.CurrentKind(), NoteKind::I);
  ASSERT_EQ(model.Rows().size(), 12u);
  EXPECT_EQ(model.Rows().front().name, "I01");
  EXPECT_EQ(model.Rows().back().name, "I0C");
}

TEST_F(ContactSymbolModelTest, CommitTrimsRemovesAndCreatesTheMap) {
  NoteMap& m = prog->m_pElemNote->AddList(NoteKind::M);
  // Map keys count from 0 and names from 1, so key 4 is the symbol of M05 and shows in row 4.
  m.Set(4, "old");
  m.Set(200, "far");  // beyond the rows: not shown, kept
  Open(NoteKind::M);
  ASSERT_EQ(model.Rows().size(), 127u);
  EXPECT_EQ(model.Rows()[4].symbol, "old");
  model.SetSymbol(0, "  start \t");
  model.SetSymbol(2, "\xC6\xF4");
  model.SetSymbol(4, "   ");
  EXPECT_TRUE(model.CommitSymbols());
  // The first commit stored all the edits, so the second finds nothing to write and returns false.
  EXPECT_FALSE(model.CommitSymbols());
  // Row 0 was trimmed to "start", the blank text removed key 4, and key 200 stayed although the
  // 127 rows do not reach it.
  EXPECT_EQ(m.Entries(), (std::vector<NoteMap::Entry>{{0, "start"}, {2, "\xC6\xF4"}, {200, "far"}}));
  EXPECT_EQ(model.Rows().back().name, "M7F");

  // Switching the kind commits the kind shown and creates its map, empty.
  ASSERT_EQ(prog->m_pElemNote->FindList(NoteKind::DR), nullptr);
  model.OnSelchangeKind(EntryOf("DR"));
  EXPECT_EQ(model.Rows().back().name, "DRF0");
  model.OnSelchangeKind(EntryOf("X"));
  ASSERT_NE(prog->m_pElemNote->FindList(NoteKind::DR), nullptr);
  EXPECT_TRUE(prog->m_pElemNote->FindList(NoteKind::DR)->Entries().empty());
  EXPECT_EQ(model.CurrentKind(), NoteKind::X);
}

TEST_F(ContactSymbolModelTest, OnlyTheRowsTypedIntoAreStored) {
  Open(NoteKind::M);
  // Another window sets M02 while this list still shows it empty.
  NoteMap& m = prog->m_pElemNote->AddList(NoteKind::M);
  m.Set(1, "pump");
  model.SetSymbol(0, "fan");
  model.SetSymbol(3, "");  // the text it had: no edit
  // Row 1 still shows an empty text here. If the commit wrote every row, that stale text would
  // erase "pump".
  EXPECT_TRUE(model.CommitSymbols());
  EXPECT_EQ(m.Entries(), (std::vector<NoteMap::Entry>{{0, "fan"}, {1, "pump"}}));
  // Stored once: a later commit leaves what was set since.
  m.Set(0, "tank");
  EXPECT_FALSE(model.CommitSymbols());
  EXPECT_EQ(m.Entries(), (std::vector<NoteMap::Entry>{{0, "tank"}, {1, "pump"}}));
}

TEST_F(ContactSymbolModelTest, UsedMarks) {
  // A pulse coil on T05 marks T06 as well, which is why both are expected below though no cell
  // names T06.
  PutCoil(0, CoilCell(CoilPrefix::Pulse, 'T', 5));
  PutCoil(1, TwoLetterCoilCell("AR", 3));
  PutCoil(2, TwoLetterCoilCell("LG", 1));
  PutCoil(3, CoilCell(CoilPrefix::Normal, 'F', 2));
  PutCoil(4, CoilCell(CoilPrefix::Set, 'R', 7));
  PutContact(5, 1, ContactCell('M', 0x12, true));
  PutContact(5, 2, ContactCell('T', 0x1F, false));
  PutContact(6, 0, ContactCell('G', 1, false));
  // The first list holds the marks right after filling and the second those after one tick. LG and
  // F get their marks from the tick alone; for the other kinds both lists agree.
  const struct {
    int kind;
    std::vector<std::string> fill;
    std::vector<std::string> tick;
  } cases[] = {
      {NoteKind::T, {"T05", "T06", "T1F"}, {"T05", "T06", "T1F"}},
      {NoteKind::R, {"R07"}, {"R07"}},
      {NoteKind::AR, {"AR03"}, {"AR03"}},
      {NoteKind::M, {"M12"}, {"M12"}},
      {NoteKind::G, {"G01"}, {"G01"}},
      {NoteKind::LG, {}, {"LG01"}},
      {NoteKind::F, {}, {"F02"}},
      {NoteKind::NI, {}, {}},
  };
  for (const auto& c : cases) {
    Open(c.kind);
    EXPECT_EQ(Marked(), c.fill) << c.kind;
    model.Tick(true);
    EXPECT_EQ(Marked(), c.tick) << c.kind;
  }
}

TEST_F(ContactSymbolModelTest, InputsKeptInRecordsAreUsedAsTheUsageMapCountsThem) {
  PutCoil(0, TwoLetterCoilCell("AR", 1));
  // Neither input stands in a ladder cell: the record of AR01 names I05 in bytes 23 and 24, and
  // the record of C01 names I09 in bytes 6 and 7.
  prog->m_arParams.Record(1)[23] = 'I';
  prog->m_arParams.Record(1)[24] = 5;
  PutCoil(1, CoilCell(CoilPrefix::Normal, 'C', 1));
  prog->m_counterParams.Record(1)[1] = 0x10;
  prog->m_counterParams.Record(1)[6] = 'I';
  prog->m_counterParams.Record(1)[7] = 9;
  prog->RecountUsage();
  Open(NoteKind::I);
  // In the map text compared below, input n stands at index n + 1, so the stars at 6 and 10 are
  // I05 and I09.
  EXPECT_EQ(Marked(), (std::vector<std::string>{"I05", "I09"}));
  // The usage map marks the same two.
  EXPECT_EQ(prog->m_usageMaps[CLADProgram::MapI], "      *   *   ");
}

TEST_F(ContactSymbolModelTest, TickShowsStatesWhileRunningAndUsageOtherwise) {
  Open(NoteKind::I);
  prog->m_bSimulating = 1;
  // States are indexed from 0, so element 2 is I03.
  prog->m_elemStates.anI[2] = 1;
  EXPECT_TRUE(model.Tick(true));
  EXPECT_EQ(Marked(true), (std::vector<std::string>{"I03"}));
  EXPECT_EQ(model.Rows()[0].status, " ");
  prog->m_elemStates.anI[2] = 0;
  model.Tick(true);
  EXPECT_TRUE(Marked(true).empty());

  // N has states for N01 to N3F only.
  Open(NoteKind::N);
  // Every state is switched on, so an empty status from row 0x3F (N40) onwards can only mean that
  // the row has no state.
  prog->m_elemStates.anN.fill(1);
  model.Tick(true);
  const auto& rows = model.Rows();
  EXPECT_EQ(rows[0x3E].status, "*");
  EXPECT_EQ(rows[0x3F].status, "");
  EXPECT_EQ(rows[0x7E].status, "");

  // Not running: the state rows of I to L follow the states, used ones stay marked.
  prog->m_bSimulating = 0;
  Open(NoteKind::X);
  PutContact(0, 0, ContactCell('X', 3, false));
  prog->m_elemStates.anX[0] = 1;
  model.Tick(true);
  // X01 is marked by its state alone, as no cell uses it, and X03 by its contact. Both causes have
  // to go before the marks clear below.
  EXPECT_EQ(Marked(), (std::vector<std::string>{"X01", "X03"}));
  BlankLine(0);
  prog->m_elemStates.anX[0] = 0;
  model.Tick(true);
  EXPECT_TRUE(Marked().empty());
  // J has no clearing step: its mark stays until the list is filled again.
  Open(NoteKind::J);
  PutContact(0, 0, ContactCell('J', 3, false));
  model.Tick(true);
  BlankLine(0);
  model.Tick(true);
  EXPECT_EQ(Marked(), (std::vector<std::string>{"J03"}));
}

TEST_F(ContactSymbolModelTest, AnFbdWindowActiveChangesNothing) {
  Open(NoteKind::I);
  prog->m_bSimulating = 1;
  prog->m_elemStates.anI[0] = 1;
  PutContact(0, 0, ContactCell('I', 1, false));
  // A false argument stands for the active FBD window: neither the state nor the contact set since
  // Open() may reach the rows.
  EXPECT_FALSE(model.Tick(false));
  EXPECT_TRUE(Marked(true).empty());
  EXPECT_TRUE(Marked().empty());
}

TEST_F(ContactSymbolModelTest, DisplayChoice) {
  // With both flags off the choice falls back to symbols, so four flag pairs map to three choices.
  const struct {
    int names, symbols, choice;
  } cases[] = {{1, 1, ContactSymbolModel::kBoth}, {1, 0, ContactSymbolModel::kNames},
               {0, 1, ContactSymbolModel::kSymbols}, {0, 0, ContactSymbolModel::kSymbols}};
  for (const auto& c : cases) {
    view.m_bShowNames = c.names;
    view.m_bShowSymbols = c.symbols;
    Open(NoteKind::I);
    EXPECT_EQ(model.DisplayChoice(), c.choice);
  }
  model.SetSymbol(0, "go");
  EXPECT_TRUE(model.OnOk(ContactSymbolModel::kSymbols));
  EXPECT_EQ(view.m_bShowNames, 0);
  EXPECT_EQ(view.m_bShowSymbols, 1);
  EXPECT_EQ(prog->m_pElemNote->GetNoteByText("I01"), "go");
  // The result tells whether a symbol was stored, not whether the display changed: nothing was
  // typed since the first OK, so it is false although both view flags switch over.
  EXPECT_FALSE(model.OnOk(ContactSymbolModel::kNames));
  EXPECT_EQ(view.m_bShowNames, 1);
  EXPECT_EQ(view.m_bShowSymbols, 0);
}

}  // namespace
}  // namespace qm::tests
