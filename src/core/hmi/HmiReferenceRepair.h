#ifndef QM_CORE_HMI_HMIREFERENCEREPAIR_H
#define QM_CORE_HMI_HMIREFERENCEREPAIR_H

#include <string>

namespace qm {

class CFBDProgram;

/**
 * @brief Keeps the FBD program's HMI/Text pages (H01..H1F) true to its blocks:
 *        an item that shows a block that is gone, or a value its block no
 *        longer has in its mode (a timer in coil mode, a comparator without
 *        Ay, a counter without its On and Off values), is blanked.
 *
 * Every edit that removes, renumbers or changes the mode of a block runs it
 * afterwards: Delete, the block dialogs and the block list, and the device
 * panel's mode and kind changes.
 */
class HmiReferenceRepair final {
public:
  /// An operand renamed on the same walk that checks the items.
  struct Rename {
    std::string from;
    std::string to;
  };

  /// Blanks the items of page n (1..31) whose block or value is gone.
  static void RepairPage(CFBDProgram& program, int page);
  /// The same for every page; with a rename, the items that showed the old
  /// name first take the new one.
  static void RepairAll(CFBDProgram& program, const Rename* rename = nullptr);
  /// An item's number digit: '1'..'9' and 'A'..'F'; anything else counts 0.
  static int HexCharToNibble(char c) noexcept;

private:
  struct Lookup;
  static void RepairPage(const Lookup& lookup, int page, const Rename* rename);
  static void RepairLine(const Lookup& lookup, char* page, int line, const Rename* rename);
  static void RepairFields(const Lookup& lookup, char* page, int line, const Rename* rename);
};

}  // namespace qm

#endif
