/*
 * Converts a comment row of fixed byte arrays to strings for editing and back again.
 */
#include "CommentLinesModel.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {
// Returned by reference for a line number out of range, so it has to outlive the call.
const std::string kNone;
}  // namespace

CommentLinesModel::CommentLinesModel(const CommentRow& row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    const CommentLine& line = row[i];
    // strnlen stops at the array's size, so a line without a terminator is not overrun.
    m_strLine[i].assign(line.data(), strnlen(line.data(), line.size()));
  }
}

const std::string& CommentLinesModel::Change(int line, std::string_view text) {
  if (line < 0 || line >= kCommentLines) return kNone;
  std::string& held = m_strLine[static_cast<std::size_t>(line)];
  if (text.size() <= kMaxChars) held = std::string(text);
  return held;
}

const std::string& CommentLinesModel::Line(int line) const {
  return line >= 0 && line < kCommentLines ? m_strLine[static_cast<std::size_t>(line)] : kNone;
}

CommentRow CommentLinesModel::ToRow() const {
  CommentRow row{};
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The last byte stays free; the zero-filled row supplies the terminator.
    const std::size_t n = std::min(m_strLine[i].size(), row[i].size() - 1);
    std::memcpy(row[i].data(), m_strLine[i].data(), n);
  }
  return row;
}

}  // namespace qm
