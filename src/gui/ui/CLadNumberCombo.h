#ifndef QM_GUI_UI_CLADNUMBERCOMBO_H
#define QM_GUI_UI_CLADNUMBERCOMBO_H

#include <core/ui/NumberListTyping.h>

#include <QComboBox>

#include <functional>

namespace qm::gui {

/**
 * @brief The element number list of the editors ("01", "02", ...) with the
 *        two-key hexadecimal entry: keys typed into the closed or the dropped
 *        list go to m_typeKey (a core rule), which answers what to select and
 *        whether to drop the list down or close it. activated() is emitted only
 *        for choices with the mouse; typed choices are already applied by the
 *        rule, and the owner refreshes its controls through typed().
 */
class CLadNumberCombo final : public QComboBox {
  Q_OBJECT

public:
  using TypeKey = std::function<NumberListTyping::Outcome(int virtualKey, bool listDropped)>;

  explicit CLadNumberCombo(QWidget* parent = nullptr);
  ~CLadNumberCombo() override;

  /// Fills the list with "01" up to the count.
  void SetNumberCount(int count);
  /// The virtual-key code of a key event; 0 for a key the lists do not take.
  static int VirtualKeyOf(const QKeyEvent& event) noexcept;

  TypeKey m_typeKey;

signals:
  /// A typed key chose an element.
  void typed();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  /// True when the key was taken.
  bool HandleKey(QKeyEvent& event, bool dropped);
};

}  // namespace qm::gui

#endif
