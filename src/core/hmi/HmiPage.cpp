/*
 * Converts a page between its unsigned bytes and the plain char cells of a block's text, cell for
 * cell, and builds a block name from a page number.
 */
#include "HmiPage.h"

#include <cstdio>

namespace qm {

HmiPage HmiPage::FromText(const std::array<char, kCells>& text) noexcept {
  HmiPage page;
  for (std::size_t k = 0; k < page.bytes.size(); ++k) page.bytes[k] = static_cast<std::uint8_t>(text[k]);
  return page;
}

std::array<char, HmiPage::kCells> HmiPage::ToText() const noexcept {
  std::array<char, kCells> text{};
  for (std::size_t k = 0; k < bytes.size(); ++k) text[k] = static_cast<char>(bytes[k]);
  return text;
}

std::string HmiPageName(int page) {
  char name[16];
  // The mask keeps the name at two hex digits: page 20 gives "H14".
  std::snprintf(name, sizeof name, "H%.2X", static_cast<unsigned>(page) & 0xFFu);
  return name;
}

}  // namespace qm
