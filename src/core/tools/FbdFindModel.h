#ifndef QM_CORE_TOOLS_FBDFINDMODEL_H
#define QM_CORE_TOOLS_FBDFINDMODEL_H

#include <core/platform/DrawContext.h>

#include <deque>
#include <optional>
#include <string>

namespace qm {

class CFBDProgram;
class FbdEditController;

/**
 * @brief The FBD find dialog's logic: the blocks in top-to-bottom order, the
 *        typed mark brought to the way blocks are named, and Next up or down
 *        from the last match without wrapping around.
 *
 * The order is taken once, when the dialog opens (it is modal, so the program
 * does not change meanwhile). Texts are compared as the program stores them
 * (GB2312), byte for byte.
 */
class FbdFindModel final {
public:
  // Types
  static constexpr int kMark = 0;
  static constexpr int kSymbol = 1;
  static constexpr int kUp = 0;
  static constexpr int kDown = 1;
  /// "Search complete!" and its caption.
  static constexpr int kMsgFindComplete = 62494;
  static constexpr int kMsgCaption = 61550;

  // Constructors
  /// The search order of the program's blocks (none: an empty order).
  explicit FbdFindModel(const CFBDProgram* program);

  // Getters
  const std::deque<int>& SearchOrder() const noexcept { return m_order; }
  int Position() const noexcept { return m_nPosition; }

  // General methods
  /// The direction buttons: the next search starts at the bottom (up) or the top (down).
  void OnDirectionUp() noexcept;
  void OnDirectionDown() noexcept;
  /// The next match from the last one towards the direction: its block index,
  /// none when there is no further match (the position then stays).
  std::optional<int> FindNext(const std::string& mark, const std::string& symbol);

  // Static methods
  /// Upper case; "AI" at the start makes every "AI" "Ai"; "HIGH" and "LOW" become
  /// "High" and "Low" (texts of two characters or more).
  static std::string NormaliseMark(std::string typed);
  /// The scroll position that brings a block's position to the middle of the client area.
  static Point CentredScroll(Point block, float zoom, Size client) noexcept;
  /// Deselects everything in the view and selects the block alone.
  static void SelectAlone(FbdEditController& view, int index);

  // Data: the dialog's values
  int m_nSearchKind = kMark;
  int m_nDirection = kDown;

private:
  bool Matches(int index, const std::string& mark, const std::string& symbol) const;

  const CFBDProgram* m_pProgram;
  std::deque<int> m_order;
  int m_nPosition = -1;
};

}  // namespace qm

#endif
