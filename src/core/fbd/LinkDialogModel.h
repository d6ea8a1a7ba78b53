#ifndef QM_CORE_FBD_LINKDIALOGMODEL_H
#define QM_CORE_FBD_LINKDIALOGMODEL_H

#include "OperandDialogModel.h"

#include <array>

namespace qm {

/**
 * @brief The link block's dialog: its Link number, send or receive, the relay
 *        points (kind, start, count) and the slot of the link table. Sending
 *        uses the slot of the relay's own station; OK refuses points past the
 *        model's count and link bits past W64 (62127).
 */
class LinkDialogModel final : public OperandDialogModel {
public:
  static constexpr int kLinkBits = 64;
  static constexpr int kMaxPoints = 8;
  static constexpr int kRangeError = 62127;

  bool Accept(int field, const std::string& text) const override;
  bool Changed(int field) override;
  std::optional<BlockDialogRefusal> Check() const override;

  int DirectionField() const noexcept { return m_nDirection; }
  int CountField() const noexcept { return m_nCount; }
  int KindField() const noexcept { return m_nKind; }
  int StartField() const noexcept { return m_nStart; }
  int TableField() const noexcept { return m_nTable; }
  /// The model's count of the chosen kind: the highest start point.
  int PointMax() const noexcept;
  int TableStart() const noexcept;
  int StartPoint() const noexcept;

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  void StoreExtras(BlockChange& change) const override;

private:
  void FollowDirection();

  int m_nDirection = -1;
  int m_nCount = -1;
  int m_nKind = -1;
  int m_nStart = -1;
  int m_nTable = -1;
  int m_nStationSlot = 0;
  std::array<int, 6> m_anKindCounts{};
};

}  // namespace qm

#endif
