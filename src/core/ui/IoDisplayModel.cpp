/*
 * Converts between the hide mask and the thirteen checkbox states. Both directions read the bit of
 * each box from one table, so the order of its rows is also the order of the checked array.
 */
#include "IoDisplayModel.h"

namespace qm {

const std::array<IoDisplayModel::Box, IoDisplayModel::kBoxes>& IoDisplayModel::Boxes() noexcept {
  static constexpr std::array<Box, kBoxes> kBoxTable{{
      {1, "X/Y(X01~X0C,Y01~Y0C)"}, {2, "M1(M01~M1F)"},  {3, "M2(M20~M3F)"},    {4, "N1(N01~N1F)"},
      {5, "N2(N20~N3F)"},          {6, "T(T01~T1F)"},   {7, "C(C01~C1F)"},     {8, "R(R01~R1F)"},
      {9, "G(G01~G1F)"},           {10, "A1(A01~A04)"}, {11, "A5(A05~A08)"},   {12, "AT(AT01~AT04)"},
      {13, "AQ(AQ01~AQ04)"},
  }};
  return kBoxTable;
}

std::array<bool, IoDisplayModel::kBoxes> IoDisplayModel::CheckedFromMask(int mask) noexcept {
  std::array<bool, kBoxes> checked{};
  // A set bit hides, so the test is inverted: mask 2 has only bit 1 set and unchecks index 0
  // alone.
  for (std::size_t i = 0; i < checked.size(); ++i) checked[i] = ((mask >> Boxes()[i].bit) & 1) == 0;
  return checked;
}

int IoDisplayModel::MaskFromChecked(const std::array<bool, kBoxes>& checked) noexcept {
  int mask = 0;
  for (std::size_t i = 0; i < checked.size(); ++i) {
    if (!checked[i]) mask |= 1 << Boxes()[i].bit;
  }
  return mask;
}

}  // namespace qm
