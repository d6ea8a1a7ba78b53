#ifndef QM_GUI_DEVICE_CNETWORKAQSETDLG_H
#define QM_GUI_DEVICE_CNETWORKAQSETDLG_H

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

namespace qm::gui {

class SourceRowEdit;

/**
 * @brief The Network AQ Set dialog: where NQ01..NQ0F of a ladder program take
 *        their values from, a constant (0..2047) or an operand, edited on a
 *        copy of the program's 200-byte NQ table that the opener takes back
 *        after OK.
 */
class CNetworkAqSetDlg final : public QDialog {
  Q_OBJECT

public:
  static constexpr int kRows = 15;
  using Table = std::array<std::uint8_t, 200>;

  explicit CNetworkAqSetDlg(const Table& table, QWidget* parent = nullptr);
  ~CNetworkAqSetDlg() override;

  const Table& TableCopy() const noexcept { return m_table; }
  SourceRowEdit& Row(int nq) const { return *m_rows[static_cast<std::size_t>(nq - 1)]; }

  /// Refuses an emptied constant with its range; closes otherwise.
  void accept() override;

private:
  Table m_table;
  std::vector<SourceRowEdit*> m_rows;
};

}  // namespace qm::gui

#endif
