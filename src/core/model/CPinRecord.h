#ifndef QM_CORE_MODEL_CPINRECORD_H
#define QM_CORE_MODEL_CPINRECORD_H

#include <core/platform/DrawContext.h>

#include <string>

namespace qm {

/**
 * @brief One connection point of an FBD block: an input (left edge) or an output
 *        (right edge), held in the program's flat pin table.
 *
 * A pin names its owner block and, for an input, the block and output pin id
 * that feed it; an output counts the wires that leave it. A pin of a block is
 * identified by (owner, pin number, output flag), or by its id.
 */
class CPinRecord {
public:
  // Constants
  /// Half the side of a pin's hit square.
  static constexpr int kHitHalf = 4;

  // Constructors / Destructor
  CPinRecord() = default;
  CPinRecord(const CPinRecord&) = default;
  CPinRecord& operator=(const CPinRecord&) = default;
  virtual ~CPinRecord();

  // General methods
  /// Whether the point lies in the square of half side `half` (8 x 8 by default)
  /// centred on the pin (left and top edges inside, right and bottom outside).
  bool HitTest(int x, int y, int half = kHitHalf) const noexcept;
  /// The pin number as a number; -1 when it is not a plain decimal number.
  int PinNumber() const noexcept;
  /// Whether the owner is a split point (its name begins with "1" to "9").
  bool OwnedBySplitPoint() const noexcept;

  // Data, in field order
  int m_nId = 0;
  Point m_ptPos;
  int m_bOutput = 0;
  std::string m_strOwner;
  int m_bConnected = 0;
  int m_nSimState = 0;
  int m_nSimPrevState = 0;
  std::string m_strSource;
  int m_nReserved = 0;
  int m_nLinkCount = 0;
  std::string m_strPinNo;
  int m_nSourceId = 0;
  int m_bAnalogIn = 0;
};

/// Whether a block name is that of a split point: it begins with "1" to "9".
bool IsSplitPointName(const std::string& name) noexcept;
/// The number of a split point's name (its leading decimal digits).
long long SplitPointNumber(const std::string& name) noexcept;
/// The partner of a split point: n + 1 for odd n, n - 1 for even n.
std::string SplitPartnerName(const std::string& name);

}  // namespace qm

#endif
