#ifndef QM_CORE_UI_COMMENTLINESMODEL_H
#define QM_CORE_UI_COMMENTLINESMODEL_H

#include <core/model/LadderLayout.h>

#include <array>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The four text lines of a ladder comment row as the comment dialog
 *        edits them: each line holds at most 51 bytes in the program's
 *        encoding (GB2312 for Chinese text); a change that makes it longer is
 *        undone, so a stored line is never cut.
 */
class CommentLinesModel final {
public:
  static constexpr std::size_t kMaxChars = kCommentLineBytes - 1;

  CommentLinesModel() = default;
  explicit CommentLinesModel(const CommentRow& row);

  /// A line changed to text: kept when short enough, else the line keeps its
  /// previous text. Returns the text the line now shows.
  const std::string& Change(int line, std::string_view text);
  const std::string& Line(int line) const;
  /// The lines as a comment row (zero-terminated, zero-filled).
  CommentRow ToRow() const;

  std::array<std::string, kCommentLines> m_strLine;
};

}  // namespace qm

#endif
