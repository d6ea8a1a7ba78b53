/*
 * Offers a numbered list that can be chosen from by typing. Key presses from the closed box
 * (keyPressEvent) and from the dropped list (eventFilter) meet in HandleKey, which translates
 * them, asks m_typeKey and applies the outcome. Keys that are not consumed continue to the normal
 * QComboBox handling.
 */
#include "CLadNumberCombo.h"

#include <core/ui/OperandLetters.h>

#include <QAbstractItemView>
#include <QKeyEvent>

namespace qm::gui {

CLadNumberCombo::CLadNumberCombo(QWidget* parent) : QComboBox(parent) {
  // Keys typed while the list is dropped down reach its view, not the box.
  view()->installEventFilter(this);
}

CLadNumberCombo::~CLadNumberCombo() = default;

void CLadNumberCombo::SetNumberCount(int count) {
  // An unchanged count keeps the entries and the selection. Otherwise signals are blocked, so
  // refilling is not reported as a choice.
  if (this->count() == count) return;
  const QSignalBlocker block(this);
  clear();
  for (int n = 1; n <= count; ++n) addItem(QString::fromStdString(HexNumberText(n)));
}

int CLadNumberCombo::VirtualKeyOf(const QKeyEvent& event) noexcept {
  const int key = event.key();
  const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
  // Keypad digits get their own codes: keypad 7 gives Numpad0 + 7, while the main 7 keeps its Qt
  // code.
  if (digit && (event.modifiers() & Qt::KeypadModifier) != 0) return VirtualKey::Numpad0 + (key - Qt::Key_0);
  // Qt's digit and letter keys carry the same codes as the virtual keys.
  if (digit || (key >= Qt::Key_A && key <= Qt::Key_F)) return key;
  return 0;
}

bool CLadNumberCombo::HandleKey(QKeyEvent& event, bool dropped) {
  const int virtualKey = VirtualKeyOf(event);
  if (virtualKey == 0 || !m_typeKey) return false;
  const NumberListTyping::Outcome outcome = m_typeKey(virtualKey, dropped);
  if (!outcome.consumed) return false;
  {
    // The entry is set silently and the list closed before typed(), so its slots see the new
    // choice; dropping down waits until they have finished.
    const QSignalBlocker block(this);
    setCurrentIndex(outcome.entry);
  }
  if (outcome.closeUp) hidePopup();
  emit typed();
  if (outcome.dropDown) showPopup();
  return true;
}

void CLadNumberCombo::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(*event, false)) return;
  QComboBox::keyPressEvent(event);
}

bool CLadNumberCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::KeyPress &&
      HandleKey(*static_cast<QKeyEvent*>(event), true)) {
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace qm::gui
