#ifndef QM_CORE_FBD_FBDANALOGVALUEMODEL_H
#define QM_CORE_FBD_FBDANALOGVALUEMODEL_H

#include <string>
#include <string_view>

namespace qm {

class CFBDProgram;

/**
 * @brief The analog value window of a simulated high-speed input: one
 *        position 0..1000 that the slider, the spin and the edit share,
 *        written at once into the block's value and into the program's
 *        simulated high-speed input of the block's number.
 *
 * Page steps move by 100 within 0..1000, dragging the thumb takes every
 * position, the edit's text above 1000 is cut to its first three characters.
 * The window is opened on a block; before that (or when the block is gone)
 * nothing is written.
 */
class FbdAnalogValueModel final {
public:
  static constexpr int kMaximum = 1000;
  static constexpr int kPageStep = 100;

  /// Opens on block `index` of the program (a high-speed input); false for any other.
  bool Open(CFBDProgram& program, int index);
  void Close() noexcept { m_pProgram = nullptr; }
  bool IsOpen() const noexcept { return m_pProgram != nullptr; }
  /// Takes the block's value again: the high-speed input tool may have set it.
  void Reload();
  int BlockIndex() const noexcept { return m_nBlock; }

  int Position() const noexcept { return m_nPosition; }
  /// The edit's text: the value as the edit's four-digit mask leaves it.
  std::string EditText() const;

  // The controls
  void PageUp() { MoveTo(m_nPosition - kPageStep); }
  void PageDown() { MoveTo(m_nPosition + kPageStep); }
  /// The slider's thumb dragged, or the spin's position taken.
  void ThumbTrack(int position) { MoveTo(position); }
  /// The edit's text changed; returns the text the edit must show (the cut one).
  std::string EditChanged(std::string_view text);

private:
  void MoveTo(int position);
  /// The block's value and the program's high-speed input take the position.
  void Write();

  CFBDProgram* m_pProgram = nullptr;
  int m_nBlock = -1;
  int m_nPosition = 0;
};

}  // namespace qm

#endif
