#ifndef QM_CORE_PANEL_LADDER_DATABLOCKSCREENS_H
#define QM_CORE_PANEL_LADDER_DATABLOCKSCREENS_H

namespace qm {

class BlockScreenWriter;

/// @brief The FUN.BLOCK screens of the blocks that move or hold data: MV, CV,
///        LG, the Modbus block MU and the data register DR (which has no block
///        symbol and its name on row 2).
class DataBlockScreens final {
public:
  explicit DataBlockScreens(BlockScreenWriter& w) noexcept : m_w(w) {}

  /// MV n (first 'M') or CV n (first 'C').
  void Move(int n, char first);
  void Logic(int n);
  void Modbus(int n);
  void Register(int n);

private:
  BlockScreenWriter& m_w;
};

}  // namespace qm

#endif
