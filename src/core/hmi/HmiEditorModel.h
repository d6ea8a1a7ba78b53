#ifndef QM_CORE_HMI_HMIEDITORMODEL_H
#define QM_CORE_HMI_HMIEDITORMODEL_H

#include "HmiPage.h"
#include "HmiPageWalker.h"
#include "HmiPalettes.h"

#include <core/model/LcdGlyphs.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// One page of an HMI/Text editor: its bytes, the glyph each cell shows in the
/// preview (a glyph pair as 1210 or 1216 and its index) and its display mode
/// (0 display, 1 no display).
struct HmiEditPage {
  std::array<int, HmiPage::kCells> glyph;
  HmiPage page;
  int displayMode = 0;

  HmiEditPage() noexcept { glyph.fill(kBlankGlyph); }
};

/**
 * @brief What a program kind adds to the HMI/Text editor: how its pages read
 *        (field widths) and the lists through which values are placed.
 */
class HmiEditorItems {
public:
  HmiEditorItems() = default;
  HmiEditorItems(const HmiEditorItems&) = delete;
  HmiEditorItems& operator=(const HmiEditorItems&) = delete;
  virtual ~HmiEditorItems() = default;

  virtual const HmiPageVariant& Variant() const noexcept = 0;
  /// The cells a field takes on this program's pages (the walker's width hook).
  virtual int FieldWidth(const HmiPageItem& item) const { return item.fullWidth; }
  /// The cursor was put on a cell by a click: show the item there in the lists.
  virtual void SelectItemAtCursor() {}
  /// A write replaced the line item the lists showed.
  virtual void ClearSelection() {}
};

/**
 * @brief Where the ladder editor differs from the FBD one; set once by the
 *        program kind before the pages are loaded.
 */
struct HmiEditorOptions {
  /// The last key code typing takes (from 32).
  int lastTypedKey = 126;
  /// A character palette entry that places nothing (-1: none).
  int inertCharEntry = -1;
  /// Typing on a phone row clears the row (else line 0 of a phone page takes
  /// the number's digits). A pick from the palette clears it in both editors.
  bool typingClearsPhoneRow = false;
  /// A phone number holds any character 32..122 and marks its page itself
  /// (else decimal digits on a page marked before).
  bool anyPhoneCharacters = false;
  /// The check before OK looks at the pages that may be phone pages only.
  bool checkPhonePagesOnly = false;
  /// Another page keeps the cursor's cell.
  bool pageKeepsCursor = false;
};

/**
 * @brief The HMI/Text editor of both program kinds over copies of the pages
 *        and the 60 user glyphs: cursor, the three palettes, typing and picks,
 *        phone-number pages, clearing, display mode and the check before OK.
 *
 * Every edit keeps the page rules (a line item owns its line, a field and a
 * glyph pair are whole and inside their line, a phone page's line 0 holds its
 * number) and the preview glyphs in step with the bytes. An edit that is
 * refused changes nothing: no byte, no cursor, no modified mark. Without a
 * page (the program has no HMI page) only the user glyphs can be edited.
 */
class HmiEditorModel final {
public:
  enum Language { kCharacters = 0, kBuiltIn = 1, kUserGlyphs = 2 };
  enum class PhoneResult { Entered, NotPhonePage, PageNotAllowed, BadNumber };
  static constexpr int kGlyphCount = 60;
  using UserGlyphs = std::array<UserGlyph, kGlyphCount>;

  explicit HmiEditorModel(const HmiPalettes& palettes) : m_palettes(palettes) { m_pages.resize(1); }
  HmiEditorModel(const HmiEditorModel&) = delete;
  HmiEditorModel& operator=(const HmiEditorModel&) = delete;

  /// The program kind's part; none reads its pages with the FBD widths.
  void SetItems(HmiEditorItems* items) noexcept { m_items = items; }
  void SetOptions(const HmiEditorOptions& options) noexcept { m_options = options; }
  /// The pages with their page numbers (1..31), and the user glyphs. No page:
  /// one blank page that belongs to none.
  void Load(std::vector<HmiEditPage> pages, std::vector<int> numbers, const UserGlyphs& glyphs);

  // Pages
  bool HasPages() const noexcept { return !m_numbers.empty(); }
  int PageCount() const noexcept { return static_cast<int>(m_pages.size()); }
  /// The page number of a page (0 for the blank page of a program without pages).
  int PageNumber(int index) const noexcept;
  const HmiEditPage& Page(int index) const noexcept;
  const HmiEditPage& Current() const noexcept { return m_pages[static_cast<std::size_t>(m_curPage)]; }
  int CurrentIndex() const noexcept { return m_curPage; }
  void SelectPage(int index);

  // State
  int Cursor() const noexcept { return m_cursor; }
  bool ItemLine() const noexcept { return m_itemLine; }
  bool Modified() const noexcept { return m_modified; }
  bool Display() const noexcept { return Current().displayMode == 0; }
  bool PhonePage() const noexcept { return m_phonePage; }
  int GetLanguage() const noexcept { return m_language; }
  int PaletteSize() const noexcept { return HmiPalettes::Size(m_language); }
  const std::string& PhoneNumber() const noexcept { return m_phoneNumber; }
  const HmiPalettes& Palettes() const noexcept { return m_palettes; }
  const UserGlyphs& Glyphs() const noexcept { return m_glyphs; }
  const HmiPageVariant& Variant() const noexcept;
  HmiPageWalker::WidthHook WidthHook() const;

  // Edits; false when refused
  /// A typed character (32..126, or up to the options' last key) into the
  /// character palette's entry; a keypad digit comes as its character.
  bool TypeCharacter(char c);
  /// A click on an entry of the palette in use.
  bool PickPaletteEntry(int entry);
  /// A click on a preview cell.
  void PlaceCursor(int cell);
  /// The current page's display mode; the toggle leaves the modified mark alone.
  bool SetDisplay(bool on);
  /// Whether the current page may be a phone-number page (H01..H14).
  bool PhonePageAllowed() const noexcept;
  /// Marks or unmarks the current page as a phone page; the toggle leaves the
  /// modified mark alone.
  bool SetPhonePage(bool on);
  PhoneResult EnterPhoneNumber(std::string_view digits);
  bool ClearPage();
  void SetLanguage(int language) noexcept;
  /// The glyphs from the glyph editor; an unchanged set leaves the mark alone.
  void SetUserGlyphs(const UserGlyphs& glyphs, bool changed = true);

  /// The check before OK: the first page whose phone text holds a byte that is
  /// not allowed becomes current and its index is returned; -1 when all pass.
  int CheckPhonePages();

  // Page rules at the cursor, shared with the program kind's item lists
  /// Blanks the line item or phone row of the cursor's line; width 3 also
  /// every clock parameter line of the page.
  void ClearLineItem(int width);
  /// Blanks every field that a write of width cells at the cursor would cut.
  void ClearFieldsAtCursor(int width);
  /// Blanks every glyph pair that a write of width cells at the cursor would cut.
  void ClearSplitGlyphPairs(int width);
  /// Before a field of the width at the cursor: the items it would cut, the
  /// line's line item and every other field of the line go.
  void PrepareValueField(int width);
  void BlankCells(int first, int count);
  void Put(int cell, std::uint8_t byte, int glyph);
  void SetGlyph(int cell, int glyph);
  void MarkModified() noexcept { m_modified = true; }
  void SetItemLine(bool itemLine) noexcept { m_itemLine = itemLine; }
  bool LineHasLineItem(int line) const noexcept;

private:
  /// Whether the line starts with a phone row the page variant reads as one.
  bool LineIsPhoneRow(int line) const noexcept;
  bool PhoneNumberFits(std::string_view number) const noexcept;
  HmiEditPage& Edit() noexcept { return m_pages[static_cast<std::size_t>(m_curPage)]; }
  /// A character at the cursor; a phone row under it is cleared first when
  /// clearsPhoneRow, else line 0 of a phone page takes digits only.
  bool PutCharacter(int entry, bool clearsPhoneRow);
  bool PutGlyphPair(int entry);
  /// Clears what a write of width cells at the cursor replaces (the phone row
  /// of its line too when clearsPhoneRow), and a lone field code just before it.
  void ClearForWrite(int width, bool clearsPhoneRow);
  /// Blanks the items of a kind that overlap the cells first..first + count - 1.
  template <class Pred>
  void ClearItems(int first, int count, Pred kind);
  void BlankClockParameterLines();
  void Advance(int cells) noexcept;
  void Refresh() noexcept;

  HmiPalettes m_palettes;
  HmiEditorItems* m_items = nullptr;
  HmiEditorOptions m_options;
  std::vector<HmiEditPage> m_pages;
  std::vector<int> m_numbers;
  UserGlyphs m_glyphs{};
  std::string m_phoneNumber;
  int m_curPage = 0;
  int m_cursor = 0;
  int m_language = kCharacters;
  bool m_itemLine = false;
  bool m_phonePage = false;
  bool m_modified = false;
};

}  // namespace qm

#endif
