#ifndef QM_CORE_HMI_LADHMIEDITORMODEL_H
#define QM_CORE_HMI_LADHMIEDITORMODEL_H

#include "HmiEditorModel.h"
#include "HmiPage.h"
#include "HmiPalettes.h"
#include "HmiPageWalker.h"

#include <core/model/LcdGlyphs.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CLADProgram;

/// What the ladder HMI/Text editor opens with: the pages shown before
/// (display mode 1) and the page on screen first (0-based). The opener sets
/// the flags: the H page from its own working copy, so that the mode the user
/// chose there is the one the editor starts from.
struct LadHmiOpenRequest {
  std::array<bool, HmiPage::kPageCount> shown{};
  int firstPage = 0;

  /// The flags of the pages whose stored display mode is 1 (mode byte 16).
  static LadHmiOpenRequest OfProgram(const CLADProgram& program);
};

/// The field one entry of an element list writes at the cursor.
struct LadHmiFieldPick {
  enum Kind : std::uint8_t { ClearRow, RowField, ClockRows, InlineField, Nothing };
  Kind kind = Nothing;
  std::uint8_t code = 0;  ///< 240, 241, 242 or 244
  char letter = 0;
  int number = 0;
  int item = 1;
};

/**
 * @brief The ladder HMI/Text editor over copies of the 31 pages, their shown
 *        flags and the 60 user glyphs: the preview glyphs of every page, the
 *        cursor, the three palettes, the twelve element lists that place value
 *        fields, phone-number rows, typing, the check before OK and the copy
 *        back into the program.
 *
 * The editing core is the HMI/Text editor's (HmiEditorModel) with the ladder
 * options; this class adds the ladder page layout, the element lists and
 * their fields (LadderHmiWriter), the field previews and the copy in and out.
 * Every edit leaves a field or two-cell character whole inside its row and a
 * row with one field at most. Nothing of the program changes before Apply.
 */
class LadHmiEditorModel final : private HmiEditorItems {
public:
  enum Palette { kCharacters = 0, kBuiltIn = 1, kUserGlyphs = 2 };
  /// The element lists, in the dialog's order (controls 1126..1133, 1290, 1305).
  enum List { kTimers, kCounters, kClocks, kComparators, kInputs, kMarkers, kXInputs, kZInputs, kDrKinds, kAnalogs,
              kListCount };
  enum class PhoneResult { Entered, PageNotAllowed, BadNumber, Cancelled };
  static constexpr int kGlyphCount = 60;
  static constexpr int kPhoneChars = 15;
  /// Used elements a list holds at most.
  static constexpr int kMaxUsed = 31;
  /// The character entry that shares its byte (244) with the parameter field
  /// marker: it shows blank and places nothing.
  static constexpr int kMarkerCharEntry = 211;
  using UserGlyphs = std::array<UserGlyph, kGlyphCount>;
  using PageGlyphs = std::array<int, HmiPage::kCells>;

  /// The edition word (string 61504) picks the extended fields ("YRE") and
  /// the built-in codes of the FENTIS edition.
  LadHmiEditorModel(const CLADProgram& program, std::string editionWord);

  /// The opening step: palettes, shown flags, copies, lists and the preview
  /// glyphs of every page; the first page is kept in 0..30.
  void Open(const LadHmiOpenRequest& request);

  // State
  int PageIndex() const noexcept { return m_editor.CurrentIndex(); }
  int Cursor() const noexcept { return m_editor.Cursor(); }
  bool Modified() const noexcept { return m_editor.Modified(); }
  bool ExtendedFields() const noexcept { return m_bExtendedFields; }
  bool Shown(int page) const noexcept;
  int PaletteMode() const noexcept { return m_editor.GetLanguage(); }
  int PaletteSize() const noexcept { return m_editor.PaletteSize(); }
  const HmiPalettes& Palettes() const noexcept { return m_editor.Palettes(); }
  const HmiPage& Cells(int page) const noexcept { return m_editor.Page(page).page; }
  const PageGlyphs& Glyphs(int page) const noexcept { return m_editor.Page(page).glyph; }
  const HmiPage& CurrentCells() const noexcept { return m_editor.Current().page; }
  const PageGlyphs& CurrentGlyphs() const noexcept { return m_editor.Current().glyph; }
  const UserGlyphs& WorkGlyphs() const noexcept { return m_editor.Glyphs(); }
  const std::string& PhoneText() const noexcept { return m_strPhone; }
  /// Whether the page on screen may take a phone number (H01..H14).
  bool PhoneAllowed() const noexcept { return m_editor.PhonePageAllowed(); }

  // The used elements (number, or number and counting mode), -1 after the last
  const std::array<int, kMaxUsed>& TimerList() const noexcept { return m_timerList; }
  const std::array<std::array<int, 2>, kMaxUsed>& CounterList() const noexcept { return m_counterList; }
  const std::array<int, kMaxUsed>& ClockList() const noexcept { return m_clockList; }
  const std::array<int, kMaxUsed>& ComparatorList() const noexcept { return m_comparatorList; }

  // The lists' entries (texts as the dialog shows them; each ends with " ")
  const std::vector<std::string>& Entries(List list) const noexcept;
  /// The field an entry writes; Nothing outside the list.
  LadHmiFieldPick PickOf(List list, int entry) const;
  /// Analog kind 0 Ai, 1 AT, 2 AQ: refills the analog list.
  void SelectAnalogKind(int kind);
  int AnalogKind() const noexcept { return m_nAnalogKind; }
  /// The DR number list's choice (0 for DR01; -1 none).
  void SelectDrNumber(int index) noexcept { m_nDrNumber = index >= 0 && index < 240 ? index : -1; }
  /// Writes an entry's field at the cursor; false when nothing changed.
  bool ChooseEntry(List list, int entry);

  // Editing
  void SelectPage(int page);
  void PlaceCursor(int cell);
  /// A click on palette entry p of the palette on screen; false when ignored.
  bool PickPaletteEntry(int entry);
  /// A typed character (letters, digits, space and their shifted symbols);
  /// false when it places nothing.
  bool TypeCharacter(char c);
  void SetPaletteMode(int mode) noexcept;
  /// The Display box of the page on screen; not an edit the close question asks about.
  bool SetShown(bool shown);
  void ClearPage();
  /// The phone number from the phone-number dialog onto row 0.
  PhoneResult AddPhoneNumber(std::string_view number);
  /// The phone edit's text; a text longer than 15 characters is refused.
  bool SetPhoneText(std::string_view text);
  void SetUserGlyphs(const UserGlyphs& glyphs, bool changed);

  /// The check before OK: the first phone page (H01..H14) with a cell below
  /// row 0 that is not 32..122, 240, 241 or 242 becomes the page on screen
  /// and its index is returned; -1 when every page passes.
  int CheckPhonePages();
  /// Message 61710 for a page index.
  static std::string PhonePageMessage(int page);
  /// The copy out: pages, mode bytes (16 shown, 32 not) and user glyphs.
  void Apply(CLADProgram& program) const;

private:
  // HmiEditorItems
  const HmiPageVariant& Variant() const noexcept override;
  int FieldWidth(const HmiPageItem& item) const override { return m_widthHook(item); }

  static HmiPalettes BuildPalettes(const CLADProgram& program, const std::string& edition);
  int PaletteGlyphOfByte(std::uint8_t byte) const noexcept;
  void CollectUsedElements(char letter);
  void FillElementLists();
  void FillAnalogList();
  /// Blanks the rows from the cursor's one (bytes and preview), with the row
  /// field there; three rows clear every clock preset row of the page too.
  void ClearRows(int row, int rows);
  /// Sets bytes and blank glyphs of the cells a ladder writer changed.
  void TakeCells(const HmiPage& after);
  /// The preview glyphs of the field whose marker stands at the cell.
  void FormatField(char letter, int number, int item, int cell);
  void NextRow();
  bool ApplyPick(List list, const LadHmiFieldPick& pick);

  const CLADProgram& m_program;
  std::string m_edition;
  HmiPageWalker::WidthHook m_widthHook;
  HmiEditorModel m_editor;
  std::array<int, kMaxUsed> m_timerList{};
  std::array<std::array<int, 2>, kMaxUsed> m_counterList{};
  std::array<int, kMaxUsed> m_clockList{};
  std::array<int, kMaxUsed> m_comparatorList{};
  std::array<std::vector<std::string>, kListCount> m_entries;
  std::array<std::vector<LadHmiFieldPick>, kListCount> m_picks;
  std::string m_strPhone;
  int m_nAnalogKind = 0;
  int m_nDrNumber = -1;
  bool m_bExtendedFields = false;
};

}  // namespace qm

#endif
