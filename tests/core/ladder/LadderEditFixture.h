/*
 * Lets tests run the edit controller without a window. The host and the editor record each request
 * in public fields and answer from other fields that a test sets beforehand, so a test scripts the
 * answers, sends input and then reads the records. The fixture's Put helpers write straight into
 * the program's arrays and bypass the controller: they record no undo step, report no change and
 * do not recount cells. Click, Key and Letter go through the controller. Offsets are taken from
 * the current line width, so the layout has to be chosen before cells are placed.
 */
#ifndef QM_TESTS_CORE_LADDER_LADDEREDITFIXTURE_H
#define QM_TESTS_CORE_LADDER_LADDEREDITFIXTURE_H

// A ladder program driven by the edit controller through a recording host and
// a scripted element editor, with helpers to place cells and to point at them.

#include <core/ladder/LadderEditController.h>
#include <support/TestPaths.h>
#include <core/ladder/LadderEditHost.h>
#include <core/ladder/LadderElementEditor.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/LadderProgramExtras.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::tests {

/// Records what the controller asked of its window; answers questions with a set answer.
class RecordingEditHost final : public LadderEditHost {
public:
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    // Text and caption are joined with a bar, so a test can check both in one comparison.
    questions.push_back(text + "|" + caption);
    return answer;
  }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    messages.push_back(text + "|" + caption);
  }
  void SetCursor(int id) override { cursor = id; }
  Point PointerPosition() const override { return pointer; }
  void InvalidateLadder() override { ++ladderRepaints; }
  void InvalidateAnnotations() override { ++annotationRepaints; }
  void Relayout() override { ++relayouts; }
  int ScrollY() const override { return scrollY; }
  // Stops at the top as a window would, but sets no lower end.
  void SetScrollY(int y) override { scrollY = std::max(0, y); }
  int ClientHeight() const override { return clientHeight; }
  void MarkModified() override { ++modified; }
  LadderProgramExtras& Extras() override { return extras; }

  // Set to false before the input to have the next question answered with No.
  bool answer = true;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  int cursor = -1;
  Point pointer{};
  int ladderRepaints = 0;
  int annotationRepaints = 0;
  int relayouts = 0;
  int scrollY = 0;
  // Ten rows of 62, which the paging and scrolling tests count on.
  int clientHeight = 620;
  int modified = 0;
  LadderProgramExtras extras;
};

/// An element editor that accepts what it is given, or a set result.
class ScriptedEditor final : public LadderElementEditor {
public:
  bool EditContact(CLADProgram& /*program*/, ContactEditRequest& request) override {
    // Stored before the scripted result is applied, so the record shows what the controller
    // proposed.
    contactCalls.push_back(request);
    if (contactResult) request.m_Cell = *contactResult;
    request.m_strSymbol = symbol;
    return accept;
  }
  bool EditCoil(CLADProgram& /*program*/, CoilEditRequest& request) override {
    // Recorded with the type and number the controller proposed; the scripted values replace them
    // afterwards.
    coilCalls.push_back(request);
    if (coilType) request.type = *coilType;
    if (coilNumber) request.number = *coilNumber;
    return accept;
  }
  bool EditComment(CommentRow& texts) override {
    ++commentCalls;
    for (std::size_t i = 0; i < comment.size() && i < texts.size(); ++i) {
      // Clearing first and copying one character less than the field holds keeps the text
      // terminated, however long it is. Texts beyond the scripted ones stay as they were.
      texts[i].fill(0);
      std::strncpy(texts[i].data(), comment[i].c_str(), texts[i].size() - 1);
    }
    return accept;
  }

  // False plays a cancelled dialog, for contacts, coils and comments alike.
  bool accept = true;
  // Left unset, this and the two coil values below accept the controller's preset unchanged.
  std::optional<std::array<char, 4>> contactResult;
  std::optional<int> coilType;
  std::optional<int> coilNumber;
  std::string symbol;
  std::vector<std::string> comment{"a comment"};
  std::vector<ContactEditRequest> contactCalls;
  std::vector<CoilEditRequest> coilCalls;
  int commentCalls = 0;
};

class LadderEditFixture : public ::testing::Test {
protected:
  static constexpr int kWidth = 1200;

  LadderEditFixture() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
    view.m_rcView = Rect(0, 0, kWidth, 800);
    // The controller asks for the program through this function and does not hold the pointer, so
    // it sees whatever prog owns at that moment.
    ctl = std::make_unique<LadderEditController>([this] { return prog.get(); }, view, host);
    ctl->SetElementEditor(&editor);
  }

  /// The previous generation: 300 lines of 3 contacts, 800 rows.
  void UsePreviousGeneration() {
    // Generation and limit go in before SetupDimensions, which works out the line count that the
    // rows in use are then set to.
    prog->m_nGeneration = 1;
    prog->m_lineLimit = 800;
    prog->SetupDimensions();
    prog->m_rowsInUse = prog->m_lineCount;
  }
  void UseFiveContact() {
    prog->m_bFiveContact = 1;
    prog->SetupDimensions();
    // The line width goes from 16 to 24 bytes, so the old contents would fall into the wrong
    // cells. Blanking has to follow SetupDimensions, because BlankLine reads the new width.
    for (int line = 0; line < prog->m_lineCount; ++line) BlankLine(line);
    prog->m_rowsInUse = prog->m_lineCount;
  }
  int Bpl() const { return prog->m_bytesPerLine; }
  int X0() const { return LadderGeometry::ForProgram(*prog, view.m_rcView).originX(); }
  // Display column of the coil: 16 / 4 * 2 - 2 = 6 with three contacts, 24 / 4 * 2 - 2 = 10 with
  // five.
  int Coil() const { return Bpl() / 4 * 2 - 2; }

  void BlankLine(int line) {
    for (int i = 0; i < Bpl(); ++i) {
      // The fourth byte of a contact cell is its connector and is blank as 0. In the coil cell,
      // the last four bytes, that byte belongs to the number and is blank as a space.
      const bool connector = i % 4 == 3 && i < Bpl() - 4;
      prog->m_grid[static_cast<std::size_t>(line * Bpl() + i)] = connector ? 0 : ' ';
      prog->m_linkArea[static_cast<std::size_t>(line * Bpl() + i)] = 0;
    }
  }
  // Here j counts contact cells, not display columns: cell 2 is display column 4.
  void PutContact(int line, int j, const LadderCell& cell) {
    std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + line * Bpl() + 4 * j);
  }
  void PutCoil(int line, const LadderCell& cell) {
    std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + line * Bpl() + Bpl() - 4);
  }
  std::string Cell(int line, int j) const {
    const auto* at = prog->m_grid.data() + line * Bpl() + 4 * j;
    // The length is given because a blank connector is a zero byte, which would otherwise end the
    // string early.
    return std::string(reinterpret_cast<const char*>(at), 4);
  }
  /// Letter and two hex digits of an element.
  static std::string ContactCellText(char letter, int number) {
    const LadderCell c = ContactCell(letter, number, false);
    return std::string(reinterpret_cast<const char*>(c.data()), 3);
  }
  std::string CoilText(int line) const { return Cell(line, Bpl() / 4 - 1); }
  std::uint8_t Connector(int line, int j) const {
    return prog->m_grid[static_cast<std::size_t>(line * Bpl() + 4 * j + 3)];
  }
  std::uint8_t LinkUp(int line, int j) const {
    return prog->m_linkArea[static_cast<std::size_t>(line * Bpl() + 4 * j + 2)];
  }
  /// Makes a display row a comment row (the rows in use grow by one).
  void AddComment(int row, const char* text) {
    // Moves the kinds from this row on down by one and drops the last. Copying backward is needed
    // because source and target overlap.
    std::copy_backward(prog->m_rowKind.begin() + row, prog->m_rowKind.end() - 1, prog->m_rowKind.end());
    prog->m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
    prog->m_commentText[static_cast<std::size_t>(row)] = CommentRow{};
    std::strcpy(prog->m_commentText[static_cast<std::size_t>(row)][0].data(), text);
    ++prog->m_rowsInUse;
    ++prog->m_commentLineCount;
  }
  /// The point the mouse presses on a display column and row.
  Point At(int column, int row) const { return {X0() + 62 * column - 10, 62 * row + 30}; }
  // Sends the press only. Even columns are cells and odd ones the links after them, so column 3 is
  // the connector of cell 1.
  void Click(int column, int row) { ctl->OnLButtonDown(At(column, row)); }
  void Arm(int tool) { ctl->ArmTool(tool); }
  void Key(LadderKey key, bool ctrl = false, bool shift = false) {
    LadderKeyEvent e;
    e.key = key;
    e.ctrl = ctrl;
    e.shift = shift;
    ctl->OnKeyDown(e);
    // The same event is sent again as the release, so each call is one complete keystroke.
    ctl->OnKeyUp(e);
  }
  void Letter(char letter, bool ctrl = false, bool shift = false) {
    LadderKeyEvent e;
    e.key = LadderKey::Letter;
    e.letter = letter;
    e.ctrl = ctrl;
    e.shift = shift;
    ctl->OnKeyDown(e);
    ctl->OnKeyUp(e);
  }
  std::optional<GridCell> CursorCell() const { return view.CursorCell(prog->m_rowsInUse); }
  // Returns a copy, so a grid taken before an input can be compared with the one after it.
  std::vector<std::uint8_t> Grid() const { return {prog->m_grid.begin(), prog->m_grid.end()}; }

  std::unique_ptr<CLADProgram> prog;
  LadderViewState view;
  RecordingEditHost host;
  ScriptedEditor editor;
  // Declared last and so destroyed first, while the program, view, host and editor it was given
  // still exist.
  std::unique_ptr<LadderEditController> ctl;
};

}  // namespace qm::tests

#endif
