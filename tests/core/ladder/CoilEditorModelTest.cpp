/*
 * Tests the coil editor from opening to OK. Opening takes the coil's original and wanted element,
 * builds the tab strip and selects a page, which works on a copy of the parameter table. OK checks
 * the wanted coil against the other coils of the program and either returns a refusal or writes
 * the shown table and the symbol and leaves type, number and prefix in the editor for the caller.
 * The fixture puts rival coils straight into the ladder grid, so a case needs no drawing steps.
 */
#include <core/ladder/CoilEditorModel.h>
#include <support/TestPaths.h>

#include <core/ladder/InstructionPages.h>
#include <core/ladder/LadderElementEditor.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Set during static initialisation, before any test runs, so the lookup must not depend on
// anything a test sets up.
const std::string kCatalogue = ::qm::tests::ShippedCatalogueDir();

/// Labels of a strip, joined by blanks.
std::string Labels(const std::vector<int>& strip) {
  std::string text;
  for (const int type : strip) {
    if (!text.empty()) text += ' ';
    text += CoilEditorModel::TabLabel(type);
  }
  return text;
}

TEST(CoilEditorModelTest, TheTabStripFollowsGenerationModelAndEdition) {
  struct Case {
    int generation;
    int modelCode;
    const char* edition;
    const char* labels;
  };
  // Comparing whole strings checks the order as well as the presence of tabs. In generation 1 the
  // model code decides on L and MU: 0x24 has both and 0x04 neither. MV and CV appear only in the
  // first case, and the blank tab is last in each strip.
  const Case cases[] = {
      {0, 0x24, "YRE", "Q Y K M N T C R G F H P L MU AS MD PI MX AR DR SHIFT LG MV CV ' '"},
      {0, 0x00, "HALM", "Q Y K M N T C R G F H MU AS MD PI MX AR DR SHIFT LG ' '"},
      {1, 0x24, "YRE", "Q Y M N T C R G H P L MU AS MD PI MX AR DR SHIFT ' '"},
      {1, 0x04, "HALM", "Q Y M N T C R G H P AS MD PI MX AR DR SHIFT ' '"},
      {2, 0x00, "HALM", "Q Y M T C R G H AS MD PI MX AR DR SHIFT ' '"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Labels(CoilEditorModel::TabStrip(c.generation, c.modelCode, c.edition)), c.labels)
        << c.generation << " " << c.modelCode << " " << c.edition;
  }
}

class CoilEditorModelFixture : public ::testing::Test {
public:
  CoilEditorModelFixture() {
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(kCatalogue);
  }
  void PutCoil(int line, const LadderCell& cell) {
    // The coil is the last four-byte cell of a line, so it is found by counting back from the
    // line's end.
    std::copy(cell.begin(), cell.end(), p->m_grid.begin() + p->LineOffset(line) + p->m_bytesPerLine - 4);
  }
  /// Opens an editor on line 0 for a coil that was origType origNumber.
  std::unique_ptr<CoilEditorModel> Open(int type, int number, int origType, int origNumber, int prefix = 7,
                                        const char* edition = "HALM") {
    auto editor = std::make_unique<CoilEditorModel>(*p, edition);
    CoilEditRequest request;
    // The start pair is the coil as it was, and type and number are what it is to become; the
    // checks for double use need both. The line is always 0, so rival coils go on other lines.
    request.startType = origType;
    request.startNumber = origNumber;
    request.type = type;
    request.number = number;
    request.prefix = prefix;
    request.line = 0;
    editor->Open(request);
    return editor;
  }
  void SetCounter(int n, int modeByte, char resetLetter = 'L', int resetNumber = 'o') {
    auto record = p->m_counterParams.Record(n);
    // The high nibble is the counter mode and the low one its input: 0x72 is mode 7 on I02. Bytes
    // 6 and 7 name the reset input; the default letters L and o mean none.
    record[1] = static_cast<std::uint8_t>(modeByte);
    record[6] = static_cast<std::uint8_t>(resetLetter);
    record[7] = static_cast<std::uint8_t>(resetNumber);
  }

  std::unique_ptr<CLADProgram> p;
};

TEST_F(CoilEditorModelFixture, OpeningSelectsTheTabOfTheCoilEvenWithoutOne) {
  p->m_nGeneration = 1;
  p->m_nModelCode = 0x24;
  // Tabs count from 0: in this strip Q is 0 and MU is 11.
  EXPECT_EQ(Open(ElemType::MU, 2, ElemType::MU, 2)->CurrentTab(), 11);
  p->m_nGeneration = 0;
  const auto current = Open(ElemType::MU, 2, ElemType::MU, 2);
  EXPECT_EQ(current->Tabs()[static_cast<std::size_t>(current->CurrentTab() - 1)], ElemType::L);
  // An LG coil in an older program: its tab comes before the blank one.
  p->m_nGeneration = 1;
  // The strip of generation 1 has no LG, so opening such a coil adds the tab; otherwise the editor
  // could not show the coil it was opened for.
  const auto lg = Open(ElemType::LG, 1, ElemType::LG, 1);
  EXPECT_EQ(lg->CurrentTab(), static_cast<int>(lg->Tabs().size()) - 2);
  ASSERT_NE(lg->CurrentPage(), nullptr);
  EXPECT_EQ(lg->CurrentPage()->Type(), ElemType::LG);
}

// One row of the OK test. arrange sets up the program before the editor opens, and onPage changes
// the open page before OK. focusNumber tells whether the refusal sends the user back to the number
// list.
struct OkCase {
  const char* what;
  int type, number, origType, origNumber;
  std::function<void(CoilEditorModelFixture&, CLADProgram&)> arrange;
  std::function<void(InstructionPageModel&)> onPage;
  std::string refusal;  ///< empty: accepted
  bool focusNumber = false;
};

TEST_F(CoilEditorModelFixture, OkChecksRefuseWithTheirMessages) {
  const auto coil = [](int line, LadderCell cell) {
    return [line, cell](CoilEditorModelFixture& f, CLADProgram&) { f.PutCoil(line, cell); };
  };
  // Output type 3 makes a pulse timer, which also takes the next number: P timer T05 needs T05 and
  // T06. It can therefore clash with T06, and a P timer T04 already takes T05.
  const auto pulse = [](InstructionPageModel& page) { page.m_nOutputType = 3; };
  const std::vector<OkCase> cases = {
      {"T03 kept on its own line", ElemType::T, 3, ElemType::T, 3, coil(0, CoilCell(7, 'T', 3)), {}, ""},
      {"a Q coil made T05 while T05 is used", ElemType::T, 5, ElemType::Q, 1, coil(3, CoilCell(7, 'T', 5)), {},
       "T05\nused more than once!", true},
      {"P timer T05 while T06 is used", ElemType::T, 5, ElemType::T, 5, coil(3, CoilCell(7, 'T', 6)), pulse,
       "T06\nused more than once!", false},
      {"P timer T05 while P timer T04 is used", ElemType::T, 5, ElemType::T, 5, coil(3, CoilCell('P', 'T', 4)),
       pulse, "T05\nused more than once!", false},
      {"normal T05 while P timer T04 is used", ElemType::T, 5, ElemType::T, 5, coil(3, CoilCell('P', 'T', 4)), {},
       "T05\nused more than once!", true},
      {"normal T05 beside normal T04", ElemType::T, 5, ElemType::T, 5, coil(3, CoilCell(7, 'T', 4)), {}, ""},
      {"AS03 while AS03 is used", ElemType::AS, 3, ElemType::Q, 1, coil(2, TwoLetterCoilCell("AS", 3)), {},
       "AS03\nused as a double coil!", true},
      {"Q01 may repeat", ElemType::Q, 1, ElemType::Q, 2, coil(2, CoilCell(7, 'Q', 1)), {}, ""},
      {"counter mode 9 while another counter is in mode 7",
       ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) {
         // Mode 9 clashes with a high-speed counter even on another input: the low nibbles are 1
         // and 3, and the message names the rival's input, I03.
         f.SetCounter(1, 0x91);
         f.SetCounter(2, 0x73);
         f.PutCoil(4, CoilCell(7, 'C', 2));
       },
       {}, "High-speed counter input: I03 used as a double coil!", true},
      {"counter mode 7 on the input of another mode 8 counter",
       ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) {
         // Modes 7 and 8 clash only when they share an input. Here both are on I02; with 0x83 for
         // the second counter, as in the next case, OK accepts.
         f.SetCounter(1, 0x72);
         f.SetCounter(2, 0x82);
         f.PutCoil(4, CoilCell(7, 'C', 2));
       },
       {}, "High-speed counter input: I02 used as a double coil!", true},
      {"counter mode 7 beside a mode 8 counter on another input",
       ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) {
         f.SetCounter(1, 0x72);
         f.SetCounter(2, 0x83);
         f.PutCoil(4, CoilCell(7, 'C', 2));
       },
       {}, ""},
      {"high-speed input reset by its own input", ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) { f.SetCounter(1, 0x72, 'I', 2); }, {},
       "High-speed input conflicts with the reset output!", true},
      {"two counters in mode 7 on input 1", ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) {
         f.SetCounter(1, 0x71);
         f.SetCounter(2, 0x71);
         f.PutCoil(4, CoilCell(7, 'C', 2));
       },
       {}, "High-speed counter input: I01 used as a double coil!", true},
      {"counter mode 9 beside a mode 8 counter on another input", ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) {
         f.SetCounter(1, 0x91);
         f.SetCounter(2, 0x82);
         f.PutCoil(4, CoilCell(7, 'C', 2));
       },
       {}, "High-speed counter input: I02 used as a double coil!", true},
      {"mode 9 counter reset by its own input", ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) { f.SetCounter(1, 0x91, 'I', 1); }, {},
       "High-speed input conflicts with the reset output!", true},
      // Mode 8 keeps preset digits where the other modes keep the reset input:
      // a preset ending 49 ('I') with a second preset ending 01 is no reset.
      {"mode 8 preset digits that read as I01", ElemType::C, 1, ElemType::C, 1,
       [](CoilEditorModelFixture& f, CLADProgram&) { f.SetCounter(1, 0x81, 0x49, 0x01); }, {}, ""},
      {"another PWM coil uses both outputs", ElemType::P, 2, ElemType::P, 2,
       [](CoilEditorModelFixture& f, CLADProgram& p) {
         // P01 is on the grid in a mode that takes both outputs, so none is left for P02, the coil
         // being edited.
         p.m_pwmParams.Record(1)[1] = 0x31;
         f.PutCoil(5, CoilCell(7, 'P', 1));
       },
       {}, "Q1 Q2 all occupied!"},
      {"P01 in two-output mode while P02 is used", ElemType::P, 1, ElemType::P, 1,
       [](CoilEditorModelFixture& f, CLADProgram& p) {
         // Here the edited P01 itself wants both outputs, while P02 on the grid already has the
         // second; only Q2 is named.
         p.m_pwmParams.Record(1)[1] = 0x41;
         f.PutCoil(5, CoilCell(7, 'P', 2));
       },
       {}, "Q2 occupied!"},
  };
  for (const OkCase& c : cases) {
    // A new program for each case keeps coils and counter records of one case out of the next.
    // arrange has to run before Open, because the pages copy the tables when the editor opens.
    p = std::make_unique<CLADProgram>(kCatalogue);
    p->m_nModelCode = 0x24;
    c.arrange(*this, *p);
    const auto editor = Open(c.type, c.number, c.origType, c.origNumber);
    if (c.onPage) c.onPage(*editor->CurrentPage());
    // Byte 0 of a table belongs to no element: it shows whether the table was written.
    const bool table = editor->CurrentPage()->HasTable();
    if (table) editor->CurrentPage()->m_Table[0] = 0x5A;
    const auto refusal = editor->Ok();
    if (table) {
      // The mark 0x5A must reach the program exactly when OK accepts, so a refusal that had
      // already written the table fails here.
      EXPECT_EQ(ProgramTableOf(*p, c.type)[0] == 0x5A, !refusal.has_value()) << c.what;
    }
    EXPECT_EQ(refusal ? refusal->text : "", c.refusal) << c.what;
    if (!refusal) continue;
    EXPECT_EQ(refusal->focusNumber, c.focusNumber) << c.what;
    // An empty caption passes too; a caption that is set has to be this one.
    if (!refusal->caption.empty()) {
      EXPECT_EQ(refusal->caption, "Error message") << c.what;
    }
  }
}

TEST_F(CoilEditorModelFixture, OkWritesTheShownTableThePrefixAndTheNote) {
  const auto editor = Open(ElemType::T, 1, ElemType::Q, 1);
  InstructionPageModel& page = *editor->CurrentPage();
  // The index counts from 0 and the element from 1. A timer record has ten bytes, so T05 starts at
  // 40 and the changed byte is 43 in the program's table.
  page.ChooseNumber(4);  // T05
  page.m_Table[40 + 3] = 0x42;
  page.m_nOutputType = 3;
  page.m_strSymbol = "pump";
  // Kept to show that OK writes the table of the shown type and leaves the counters as they were.
  const std::string countersBefore(p->m_counterParams.bytes.begin(), p->m_counterParams.bytes.end());
  ASSERT_FALSE(editor->Ok().has_value());
  EXPECT_EQ(editor->m_nType, ElemType::T);
  EXPECT_EQ(editor->m_nNumber, 5);
  EXPECT_EQ(editor->m_nPrefix, CoilPrefix::Pulse);
  EXPECT_EQ(p->m_timerParams.bytes[43], 0x42);
  EXPECT_EQ(std::string(p->m_counterParams.bytes.begin(), p->m_counterParams.bytes.end()), countersBefore);
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, ElemType::T, 4), "pump");

  // Clearing the symbol removes the note; a Set output gives its prefix.
  const auto q = Open(ElemType::Q, 2, ElemType::Q, 2, CoilPrefix::Set);
  EXPECT_EQ(q->CurrentPage()->m_nOutputType, 1);
  LadOperandNotes::SetElementNote(*p, std::array<std::uint8_t, 4>{'Q', 'Q', '0', '2'}, "valve");
  // The note was stored after the editor opened, so the page has to show the element again to pick
  // it up. Without this the symbol would not be the one that is then cleared.
  q->CurrentPage()->ShowElement(1);
  EXPECT_EQ(q->CurrentPage()->m_strSymbol, "valve");
  q->CurrentPage()->m_strSymbol.clear();
  ASSERT_FALSE(q->Ok().has_value());
  EXPECT_EQ(q->m_nPrefix, CoilPrefix::Set);
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, ElemType::Q, 1), "");
}

TEST_F(CoilEditorModelFixture, WhileTheProgramRunsOkKeepsTheCoilAndTakesItsSymbol) {
  auto editor = std::make_unique<CoilEditorModel>(*p, "HALM");
  CoilEditRequest request;
  request.startType = request.type = ElemType::T;
  request.startNumber = request.number = 3;
  request.prefix = CoilPrefix::Normal;
  request.readOnly = true;  // as the view opens it while the program runs
  editor->Open(request);
  ASSERT_TRUE(editor->IsReadOnly());
  InstructionPageModel& page = *editor->CurrentPage();
  const auto timersBefore = p->m_timerParams.bytes;
  // Byte 3 of T03, whose record starts at 20. OK reports no refusal in read-only mode, so the
  // unchanged table is the only sign that the edit was dropped.
  page.m_Table[20 + 3] = 0x42;  // not taken while the program runs
  page.m_strSymbol = "fan";
  ASSERT_FALSE(editor->Ok().has_value());
  EXPECT_EQ(p->m_timerParams.bytes, timersBefore);
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, ElemType::T, 2), "fan");
}

TEST_F(CoilEditorModelFixture, MvAndCvNotesStayApartFromMarkersAndCounters) {
  // The notes are for M03 and C03, the same numbers as the MV and CV coils below. A key made from
  // the first letter and the number alone would mix them up.
  LadOperandNotes::SetElementNote(*p, std::array<std::uint8_t, 4>{'M', 'M', '0', '3'}, "marker");
  LadOperandNotes::SetElementNote(*p, std::array<std::uint8_t, 4>{'C', 'C', '0', '3'}, "counter");
  p->m_nModelCode = 0x24;
  for (const int type : {ElemType::MV, ElemType::CV}) {
    const auto editor = Open(type, 3, type, 3, 7, "YRE");
    ASSERT_NE(editor->CurrentPage(), nullptr);
    // Empty before anything is typed: the page must not pick up the note of M03 or C03.
    EXPECT_EQ(editor->CurrentPage()->m_strSymbol, "");
    editor->CurrentPage()->m_strSymbol = "value";
    ASSERT_FALSE(editor->Ok().has_value());
    EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, type, 2), "value");
  }
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, ElemType::M, 2), "marker");
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*p, ElemType::C, 2), "counter");
}

TEST_F(CoilEditorModelFixture, TheBlankTabWritesNothing) {
  const auto editor = Open(ElemType::Q, 1, ElemType::Q, 1, CoilPrefix::Reset);
  // The last tab is the blank one. It has no page, so code that uses CurrentPage has to expect
  // null here.
  editor->SelectTab(static_cast<int>(editor->Tabs().size()) - 1);
  EXPECT_EQ(editor->CurrentPage(), nullptr);
  const auto notesBefore = p->m_pElemNote->Lists().size();
  ASSERT_FALSE(editor->Ok().has_value());
  // OK turns the coil into an empty one but keeps the prefix it was opened with, and no note list
  // is added.
  EXPECT_EQ(editor->m_nType, ElemType::EmptyCoil);
  EXPECT_EQ(editor->m_nPrefix, CoilPrefix::Reset);
  EXPECT_EQ(p->m_pElemNote->Lists().size(), notesBefore);
}

TEST_F(CoilEditorModelFixture, PagesStartFromTheOpeningTablesAndShowWhatOkStores) {
  const auto editor = Open(ElemType::T, 1, ElemType::T, 1);
  // Copied after opening and before any edit, so it is the state that the page has to return to.
  const std::vector<std::uint8_t> opening(p->m_timerParams.bytes.begin(), p->m_timerParams.bytes.end());
  InstructionPageModel* timer = editor->CurrentPage();
  timer->m_Table[3] = 0x77;
  // Re-choosing the number shown restores it as well, so the page shows
  // exactly what OK would store.
  timer->ChooseNumber(timer->m_nIndex);
  EXPECT_EQ(timer->m_Table, opening);
  timer->m_Table[3] = 0x77;
  const auto tabOf = [&](int type) {
    // For a type without a tab this gives the size of the strip, which is no valid tab; T and C
    // are in the strips used here.
    const auto& tabs = editor->Tabs();
    return static_cast<int>(std::find(tabs.begin(), tabs.end(), type) - tabs.begin());
  };
  // Leaving the tab drops the unsaved edit: on return the page shows element 0 with the opening
  // table.
  editor->SelectTab(tabOf(ElemType::C));
  editor->SelectTab(tabOf(ElemType::T));
  EXPECT_EQ(editor->CurrentPage()->m_nIndex, 0);
  EXPECT_EQ(editor->CurrentPage()->m_Table, opening);
}

TEST_F(CoilEditorModelFixture, TypingIntoANumberListShowsTheTypedElement) {
  const auto editor = Open(ElemType::Q, 1, ElemType::Q, 1);
  InstructionPageModel& page = *editor->CurrentPage();
  // The first key opens the list and the second arrives with the list open. The result is element
  // 5, at index 4, and not 2 or 25, and OK takes it without a separate choice.
  EXPECT_TRUE(page.TypeKey('2', false).dropDown);
  page.TypeKey('5', true);
  EXPECT_EQ(page.m_nIndex, 4);
  ASSERT_FALSE(editor->Ok().has_value());
  EXPECT_EQ(editor->m_nNumber, 5);
}

}  // namespace
}  // namespace qm::tests
