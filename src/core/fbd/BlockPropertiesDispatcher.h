#ifndef QM_CORE_FBD_BLOCKPROPERTIESDISPATCHER_H
#define QM_CORE_FBD_BLOCKPROPERTIESDISPATCHER_H

#include "BlockDialogModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class CFBDProgram;
class CSymbolTable;
class FbdEditHost;

/**
 * @brief The one entry to every block parameter dialog and to the note text
 *        dialog: picks the dialog by the block's type from a registry, runs it
 *        through the host, checks the change whole and commits it all or
 *        nothing, then runs the closing steps (one undo entry, redraw, modified).
 *
 * A registry row gives, per type: the dialog model's factory, the form (the
 * dialog's resource id, by which the window side picks its form class) and the
 * policy: when the block may be edited, how its number is kept (in its name,
 * in a number word, or none) and whether the HMI pages are repaired after a
 * renumbering. Cancel, and OK with nothing changed, change nothing and add no
 * undo entry. Adding a dialog: a BlockDialogModel subclass and a row in
 * Rows() (BlockPropertiesDispatcher.cpp).
 */
class BlockPropertiesDispatcher final {
public:
  // Types
  enum class Editable { UnlessSimulating, UnlessSimulatingOrMonitoring };
  enum class Renumber { None, ByName, ByNumberWord };
  struct Policy {
    Editable editable = Editable::UnlessSimulating;
    Renumber renumber = Renumber::None;
    bool hmiRepair = false;
  };
  struct Row {
    int type = 0;  ///< -1: every type without a row of its own
    int form = 0;  ///< the dialog's resource id
    std::function<std::unique_ptr<BlockDialogModel>()> make;
    Policy policy;
  };
  /// After a renumbering: the HMI items that showed the old name show the new
  /// one, and items that name absent blocks are blanked (pages 1..31).
  using HmiRepair = std::function<void(const std::string& oldName, const std::string& newName)>;

  // Constructors
  BlockPropertiesDispatcher(FbdEditHost& host, HmiRepair repair);

  // General methods
  /// Opens the dialog of block `index`; true when the program changed. A split
  /// point, an index outside the list and Cancel change nothing. After a change
  /// `edited`, when given, takes the block's index in the list as it is now.
  bool EditBlockProperties(CFBDProgram& program, int index, int* edited = nullptr);
  /// The dialog of a block being placed (not in the program yet, its number
  /// word preset to the number it is offered): the block as OK leaves it, with
  /// its number checked; none for Cancel or a refusal, which is shown. The
  /// program is not touched: the placing takes the numbers and makes the pins.
  std::unique_ptr<CItemBase> EditNewBlock(const CFBDProgram& program, const CItemBase& block);
  /// Opens the note text dialog of note `index`; true when the text changed.
  bool EditNoteText(CFBDProgram& program, int index);
  /// The checks of a whole change before it is committed; the refusal if any.
  static std::optional<BlockDialogRefusal> CheckChange(const CFBDProgram& program, const CItemBase& before,
                                                       const CItemBase& after, const Policy& policy);
  /// The checks of a change as OK would hand it over, limits included; none
  /// for a change that changes nothing.
  static std::optional<BlockDialogRefusal> ChangeRefusal(const CFBDProgram& program, const CItemBase& before,
                                                         const BlockChange& change, const Policy& policy);
  /// The checks of a new block as its dialog's OK would place it (`offered`:
  /// the block the dialog opened on), limits included.
  static std::optional<BlockDialogRefusal> NewBlockRefusal(const CFBDProgram& program, const CItemBase& offered,
                                                           const CItemBase& placed, const Policy& policy);
  /// Commits a checked change to block `index`; the block's index afterwards
  /// (its pin steps may take branch points before it out of the list).
  int Commit(CFBDProgram& program, int index, BlockChange change, const Policy& policy);

  // Static methods
  /// The registry row of a type (the logic row for a type without its own).
  static const Row& RowOf(int type) noexcept;
  /// Whether placing a block of the type opens its dialog first: the numbered
  /// function blocks, MU and BL, each once its kind has a row of its own.
  static bool OpensOnPlacing(int type) noexcept;
  /// The position of a name in its family's name list; -1 when absent.
  static int FindNameIndex(const CSymbolTable& table, int family, const std::string& name) noexcept;
  /// Whether a block of this type may be edited in the program's state.
  static bool IsEditable(const CFBDProgram& program, const Policy& policy) noexcept;

  /// A check refused at commit: string id of the message.
  static constexpr int kNumberTaken = 62380;
  /// "Block over range!": the change would take the program past its memory or block count.
  static constexpr int kOverRange = 62449;

private:
  /// Undo entry, link live states cleared, redraw, modified mark.
  void Close(CFBDProgram& program);

  FbdEditHost& m_host;
  HmiRepair m_repair;
};

}  // namespace qm

#endif
