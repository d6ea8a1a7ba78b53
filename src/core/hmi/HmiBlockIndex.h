#ifndef QM_CORE_HMI_HMIBLOCKINDEX_H
#define QM_CORE_HMI_HMIBLOCKINDEX_H

#include "HmiPageWalker.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;

/// The block type of a digital operand's element letter (I 2, J 60, M 8, N 9,
/// X 6, Z 32); 0 for any other letter.
int HmiOperandType(std::uint8_t letter) noexcept;

/**
 * @brief The blocks an HMI/Text page refers to, found by type and number or
 *        by type and name; built in one pass over the block list.
 *
 * Numbers: a timer by its first number and, with two timers (flash mode 3),
 * its second; counters, clocks, comparators and data registers by their
 * number; AT and AQ by the last digit of their name. Entries of one key keep
 * the list order.
 */
class HmiBlockIndex final {
public:
  struct Entry {
    int type = 0;
    int number = 0;
    const CItemBase* block = nullptr;
    bool second = false;  ///< a timer found by its second number
  };

  explicit HmiBlockIndex(const CFBDProgram& program);

  /// Every block of the type with the number, in list order.
  std::span<const Entry> Numbered(int type, int number) const noexcept;
  /// The first block of the type with the number that is not in its coil
  /// mode: the block a page's field or line shows.
  const CItemBase* FirstShown(int type, int number, bool* second = nullptr) const noexcept;
  /// The cells an FBD field takes as every reader of the page takes it (the
  /// walker's width hook): 4 for a counter whose shown block counts in its
  /// 1 kHz comparison mode, else the table's width.
  int FieldWidth(const HmiPageItem& item) const noexcept;
  /// The last block of the type with exactly the name; none when there is none.
  const CItemBase* LastNamed(int type, std::string_view name) const noexcept;

private:
  struct Named {
    int type = 0;
    std::string_view name;
    const CItemBase* block = nullptr;
  };

  std::vector<Entry> m_numbered;
  std::vector<Named> m_named;
};

}  // namespace qm

#endif
