#ifndef QM_CORE_UI_IODISPLAYMODEL_H
#define QM_CORE_UI_IODISPLAYMODEL_H

#include <array>

namespace qm {

/**
 * @brief The I/O display setting: which main-screen status pages of the
 *        simulated panel show. Box n (1..13) stands for the page of its group,
 *        as MainScreenPageHidden maps it; a checked box shows its page, so its
 *        bit in the hide mask is clear. Bit 0 and the bits above 13 belong to
 *        no box and are dropped when the mask is made anew.
 */
class IoDisplayModel final {
public:
  static constexpr int kBoxes = 13;

  struct Box {
    int bit;
    const char* text;
  };
  static const std::array<Box, kBoxes>& Boxes() noexcept;

  static std::array<bool, kBoxes> CheckedFromMask(int mask) noexcept;
  static int MaskFromChecked(const std::array<bool, kBoxes>& checked) noexcept;
};

}  // namespace qm

#endif
