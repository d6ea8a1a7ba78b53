#ifndef QM_CORE_MODEL_CNETIOENTRY_H
#define QM_CORE_MODEL_CNETIOENTRY_H

#include <array>
#include <cstdint>
#include <string>

namespace qm {

/**
 * @brief One row of a network I/O table: a remote relay's IPv4 address and one of
 *        its operands (kind in the element numbering, number).
 */
class CNetIoEntry {
public:
  // Constructors / Destructor
  CNetIoEntry() = default;
  CNetIoEntry(const CNetIoEntry& other) = default;
  CNetIoEntry& operator=(const CNetIoEntry& other) = default;
  virtual ~CNetIoEntry() = default;

  // General Methods
  /// Copies number, kind, address text, octets and remote number; the text stays.
  void Assign(const CNetIoEntry& other);
  /// The operand letters of the kind ("M", "AT", "DR" ...); one blank for a kind
  /// that has none.
  std::string KindLetters() const;
  /// The number as two upper-case hex digits ("%.2X").
  std::string IndexText() const;
  /// The letters and the number ("DRF0"), or one blank alone for a kind without letters.
  std::string OperandText() const;
  /// True when all four octets are 0.
  bool IsAddressEmpty() const noexcept;

  // Data
  std::string m_strIp = "0.0.0.0";       ///< remote address, dotted
  std::array<std::uint8_t, 4> m_abIp{};  ///< the same address, first octet first
  int m_nKind = 0;                       ///< operand kind, element numbering
  int m_nIndex = 1;                      ///< operand number
  int m_nRemoteNo = 0;                   ///< shown before the address ("%d:%s")
  std::string m_strText;                 ///< a text kept with the row
};

}  // namespace qm

#endif
