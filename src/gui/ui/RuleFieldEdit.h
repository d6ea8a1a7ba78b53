#ifndef QM_GUI_UI_RULEFIELDEDIT_H
#define QM_GUI_UI_RULEFIELDEDIT_H

#include <QLineEdit>

#include <functional>
#include <string_view>

namespace qm::gui {

/**
 * @brief A text field policed by a rule: an edit that breaks the rule is
 *        undone without a message (the field falls back to its previous
 *        text), as the settings dialogs refuse a bad entry.
 */
class RuleFieldEdit final : public QLineEdit {
  Q_OBJECT

public:
  using Rule = std::function<bool(std::string_view)>;

  RuleFieldEdit(Rule rule, QWidget* parent = nullptr);

  /// Sets a text the program holds (not checked) as the one to fall back to.
  void SetAcceptedText(const QString& text);

private:
  void OnEdited(const QString& text);

  Rule m_rule;
  QString m_accepted;
};

}  // namespace qm::gui

#endif
