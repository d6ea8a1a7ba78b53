/*
 * Copies the title texts between a ladder title block and plain strings. Load and Store both find
 * their arrays through FieldOf, so they agree on the layout. Store checks the lengths before its
 * first write, so a refused call leaves the block unchanged.
 */
#include "PrintTitleModel.h"

#include <cstring>
#include <span>

namespace qm {

namespace {

/// The block's character field of a dialog field.
std::span<char> FieldOf(LadTitleBlock& block, int field) {
  switch (field) {
    case PrintTitleModel::kTitle: return block.acTitle;
    case PrintTitleModel::kVersion: return block.acVersion;
    case PrintTitleModel::kCompany: return block.acCompany;
    case PrintTitleModel::kDate: return block.acDate;
    case PrintTitleModel::kProgrammer: return block.acProgrammer;
    // The remarks are consecutive, so kRemark2 gives index 1; the field must be below kFieldCount.
    default: return block.acRemarks[static_cast<std::size_t>(field - PrintTitleModel::kRemark1)];
  }
}

}  // namespace

void PrintTitleModel::Load(const LadTitleBlock& block) {
  // FieldOf gives writable spans, so the const block is copied first.
  LadTitleBlock copy = block;
  for (int f = 0; f < kFieldCount; ++f) {
    const std::span<char> chars = FieldOf(copy, f);
    // A full array may lack a closing zero, so its size bounds the search.
    m_strField[static_cast<std::size_t>(f)].assign(chars.data(), strnlen(chars.data(), chars.size()));
  }
}

int PrintTitleModel::FirstTooLong() const noexcept {
  for (std::size_t f = 0; f < m_strField.size(); ++f) {
    if (m_strField[f].size() > kLimits[f]) return static_cast<int>(f);
  }
  return -1;
}

bool PrintTitleModel::Store(LadTitleBlock& block) const {
  if (FirstTooLong() >= 0) return false;
  for (int f = 0; f < kFieldCount; ++f) {
    const std::span<char> chars = FieldOf(block, f);
    const std::string& text = m_strField[static_cast<std::size_t>(f)];
    // Clearing first removes the tail of a longer old text, and the copy stops one byte short to
    // leave a closing zero.
    std::memset(chars.data(), 0, chars.size());
    std::memcpy(chars.data(), text.data(), std::min(text.size(), chars.size() - 1));
  }
  return true;
}

}  // namespace qm
