#ifndef QM_GUI_UI_CHEXMASKEDIT_H
#define QM_GUI_UI_CHEXMASKEDIT_H

#include "CMaskedEdit.h"

#include <core/ui/BehaviourEdit.h>
#include <core/ui/HexMaskBehaviour.h>

namespace qm::gui {

/// A mask field whose "#" places take hex digits. Its text validation still
/// follows the decimal digit mask, so hex text is set with SetTextDirect.
class CHexMaskEdit : public CMaskedEdit {
  Q_OBJECT

public:
  explicit CHexMaskEdit(const QString& mask = {}, QWidget* parent = nullptr);

  void SetMask(const QString& mask);
  QString GetMask() const { return fromCore(mEdit.behaviour().GetMask()); }
  /// Sets the text as given, without validation.
  void SetTextDirect(const QString& text);
  static int HexTextValue(const QString& text) {
    return qm::HexMaskBehaviour::HexTextValue(toCore(text));
  }

private:
  qm::BehaviourEdit<qm::HexMaskBehaviour> mEdit;
};

}  // namespace qm::gui

#endif
