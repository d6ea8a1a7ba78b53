#ifndef QM_CORE_LADDER_CONTACTEDITORMODEL_H
#define QM_CORE_LADDER_CONTACTEDITORMODEL_H

#include <core/ui/NumberListTyping.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CLADProgram;

/**
 * @brief The contact editor without its window: the tab strip of the
 *        program's generation, the number list and range text of each kind,
 *        normally open or closed, the symbol, the special-marker line, and the
 *        contact cell OK writes.
 *
 * It reads the program (notes, generation, capacity) and never writes it. The
 * number list always has a selection inside the list: a stored number outside
 * it selects the nearest entry, so OK never writes "00" or a number the list
 * does not offer.
 */
class ContactEditorModel final {
public:
  /// One kind of contact: its cell letter ('-' line, ' ' blank) and the
  /// element type its symbol is looked up with (0: none).
  struct Kind {
    char letter;
    std::string_view tab;
    int elemType;
    int captionId;
    bool hasNumber;
  };

  // Constructors
  /// edition: the edition word (DAV keeps the template group caption).
  ContactEditorModel(const CLADProgram& program, std::string edition);

  // Opening, tabs, numbers
  void Open(const std::array<char, 4>& cell, int zSet, bool shiftDown);
  void SelectTab(int tab);
  void ChooseNumber(int entry);
  /// A key typed into the number list; runs ChooseNumber for a consumed key.
  NumberListTyping::Outcome TypeKey(int key, bool listDropped);
  /// The "STR" / "STR NOT" radios.
  void SetNormallyOpen(bool normallyOpen) noexcept { m_bNormallyOpen = normallyOpen ? 1 : 0; }
  /// Writes m_Cell from the tab, the number and the contact type.
  void Ok();

  // Shown state
  const std::vector<Kind>& Tabs() const noexcept { return m_tabs; }
  const Kind& ShownKind() const noexcept { return m_tabs[static_cast<std::size_t>(m_nTab)]; }

  int m_nTab = 0;
  int m_nEntries = 0;      ///< numbers the list offers, "01" upwards
  int m_nSelection = -1;   ///< selected entry; -1 only for kinds without a number
  std::string m_strRange;  ///< the range text (1007, or 1322 for Z)
  bool m_bZRange = false;  ///< Z: 1322 and "Z Set" shown, 1007 hidden
  char m_chLetterShown = ' ';
  bool m_bRadiosEnabled = true;
  /// The group caption; empty keeps the template's "Select Contact NO.".
  std::string m_strCaption;
  std::string m_strMarkerNote;

  // What the caller puts in and takes out
  std::array<char, 4> m_Cell{};
  int m_bNormallyOpen = 1;
  int m_bZSet = 0;
  /// The symbol (GB2312 bytes, as the program keeps it).
  std::string m_strSymbol;

private:
  /// Sets the shown kind up; open: the ranges of opening rather than of a
  /// tab change.
  void SetUpKind(int tab, bool open);
  bool IsCurrentGeneration() const noexcept;
  void LoadElementNote();

  const CLADProgram& m_program;
  std::string m_strEdition;
  std::vector<Kind> m_tabs;
  NumberListTyping m_typing;
};

}  // namespace qm

#endif
