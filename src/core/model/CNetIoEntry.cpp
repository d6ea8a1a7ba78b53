/*
 * Turns a network table row into display text and copies rows. The operand text joins the letters
 * looked up for the kind with the number in hexadecimal, and a single blank serves throughout as
 * the mark for a kind without letters.
 */
#include "CNetIoEntry.h"

#include <algorithm>
#include <charconv>

namespace qm {

namespace {

struct KindLetterRow {
  int nKind;
  const char* pszLetters;
};

constexpr KindLetterRow kKindLetters[] = {
    {1, "I"},  {2, "X"},   {4, "Q"},   {5, "Y"},   {6, "M"},   {7, "T"},   {8, "C"},
    {26, "N"}, {27, "V"},  {28, "A"},  {29, "AT"}, {30, "AQ"}, {31, "DR"}, {40, "LG"},
};

}  // namespace

// m_strText is left out on purpose of the copy: the target row keeps its own text.
void CNetIoEntry::Assign(const CNetIoEntry& other) {
  m_nIndex = other.m_nIndex;
  m_nKind = other.m_nKind;
  m_strIp = other.m_strIp;
  m_abIp = other.m_abIp;
  m_nRemoteNo = other.m_nRemoteNo;
}

std::string CNetIoEntry::KindLetters() const {
  for (const KindLetterRow& row : kKindLetters) {
    if (row.nKind == m_nKind) return row.pszLetters;
  }
  return " ";
}

std::string CNetIoEntry::IndexText() const {
  // "%.2X" of an int: at least two digits, the two's complement of a negative value.
  char buffer[16];
  // The unsigned cast makes -1 come out as FFFFFFFF; eight digits at most fit the buffer. 10
  // becomes "a", then "A", then "0A".
  const auto value = static_cast<std::uint32_t>(m_nIndex);
  const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  std::string text(buffer, converted.ptr);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 32) : c; });
  return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

std::string CNetIoEntry::OperandText() const {
  const std::string letters = KindLetters();
  // This compares with the exact blank KindLetters answers, so the two must change together.
  return letters == " " ? letters : letters + IndexText();
}

bool CNetIoEntry::IsAddressEmpty() const noexcept {
  return std::all_of(m_abIp.begin(), m_abIp.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace qm
