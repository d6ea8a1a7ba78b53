/*
 * Keeps one flag row per block kind and checks each number against that kind's limit before
 * touching the row.
 */
#include "LadUsedFlags.h"

namespace qm {

int LadUsedFlags::MaxNumber(UsedKind kind) noexcept {
  switch (kind) {
    case UsedKind::DR: return 240;
    case UsedKind::AS: case UsedKind::MD: case UsedKind::MV: case UsedKind::T:
    case UsedKind::H: case UsedKind::C: case UsedKind::R: case UsedKind::G:
    case UsedKind::F:
      return 31;
    case UsedKind::MU: case UsedKind::PI: case UsedKind::MX: case UsedKind::CV:
    case UsedKind::AR: case UsedKind::LG:
      return 15;
    case UsedKind::P: return 2;
    case UsedKind::L: return 8;
  }
  // A limit of 0 makes both range tests fail for a value outside the enumeration, so its row is
  // not indexed.
  return 0;
}

bool LadUsedFlags::IsUsed(UsedKind kind, int number) const noexcept {
  return number >= 1 && number <= MaxNumber(kind) && m_flags[Index(kind)][number] != 0;
}

void LadUsedFlags::Mark(UsedKind kind, int number) noexcept {
  if (number >= 1 && number <= MaxNumber(kind)) m_flags[Index(kind)][number] = 1;
}

}  // namespace qm
