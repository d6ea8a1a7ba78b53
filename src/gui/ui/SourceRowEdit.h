#ifndef QM_GUI_UI_SOURCEROWEDIT_H
#define QM_GUI_UI_SOURCEROWEDIT_H

#include <core/ui/NqOutputRecord.h>

#include <QObject>

#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QGridLayout;
class QWidget;

namespace qm::gui {

class RuleFieldEdit;

/**
 * @brief The controls of one value source (NQ and AQ rows): a kind list and,
 *        at the same place, a constant and an operand edit, only one of them
 *        shown. Every accepted entry is written into the record at once; a
 *        refused one falls back to the previous text. An edit that ends shows
 *        the record in full form again ("5" becomes "05"). An emptied
 *        constant stays empty when the edit ends: OK refuses it.
 *
 * The constant's text and its rule come from the owner (NQ rows store the
 * constant itself, AQ rows a preset it is scaled from).
 */
class SourceRowEdit final : public QObject {
  Q_OBJECT

public:
  using ConstantRule = std::function<bool(std::string_view)>;
  using ConstantText = std::function<std::string()>;

  SourceRowEdit(std::span<std::uint8_t> record, ConstantRule rule, ConstantText text, QWidget* parent);

  /// Adds the controls to a grid row from the given column on.
  void AddTo(QGridLayout& grid, int row, int column) const;
  /// Shows the record.
  void Render();
  /// Whether a shown constant is a finished number up to largest; otherwise
  /// the message names the range and the constant edit gets the focus.
  bool CheckConstant(int largest) const;

  NqOutputRecord& Record() noexcept { return m_record; }
  QComboBox* Kind() const { return m_kind; }
  RuleFieldEdit* ConstantEdit() const { return m_constant; }
  RuleFieldEdit* OperandEdit() const { return m_operand; }

signals:
  /// The record changed (a kind chosen, a value accepted).
  void changed();
  /// Another kind was chosen (after changed()).
  void kindChanged();

private:
  NqOutputRecord m_record;
  ConstantText m_constantText;
  QComboBox* m_kind;
  RuleFieldEdit* m_constant;
  RuleFieldEdit* m_operand;
};

}  // namespace qm::gui

#endif
