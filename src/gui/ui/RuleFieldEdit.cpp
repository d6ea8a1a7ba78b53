/*
 * Tests each user edit against the rule and puts the last accepted text back when it fails.
 */
#include "RuleFieldEdit.h"

#include <algorithm>

namespace qm::gui {

RuleFieldEdit::RuleFieldEdit(Rule rule, QWidget* parent) : QLineEdit(parent), m_rule(std::move(rule)) {
  // textEdited reports the user's edits only, so the setText calls below do not run the rule
  // again.
  connect(this, &QLineEdit::textEdited, this, &RuleFieldEdit::OnEdited);
}

void RuleFieldEdit::SetAcceptedText(const QString& text) {
  m_accepted = text;
  setText(text);
}

void RuleFieldEdit::OnEdited(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  if (m_rule(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    m_accepted = text;
    return;
  }
  // Typing a third character after "12" leaves the caret at 3; 3 - (3 - 2) puts it back at 2.
  const int cursor = std::max(0, cursorPosition() - (static_cast<int>(text.size()) - static_cast<int>(m_accepted.size())));
  setText(m_accepted);
  setCursorPosition(std::min(cursor, static_cast<int>(m_accepted.size())));
}

}  // namespace qm::gui
