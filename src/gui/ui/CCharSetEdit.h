#ifndef QM_GUI_UI_CCHARSETEDIT_H
#define QM_GUI_UI_CCHARSETEDIT_H

#include "CMaskedEdit.h"

#include <core/ui/BehaviourEdit.h>
#include <core/ui/CCharSetBehaviour.h>

namespace qm::gui {

/// Free text of at most maxLength characters (0 = unlimited) without the refused
/// characters; a refused character beeps. Keys go straight to the control.
class CCharSetEdit : public CMaskedEdit {
  Q_OBJECT

public:
  CCharSetEdit(int maxLength, const QString& refused, QWidget* parent = nullptr);

  void SetCharSet(const QString& refused);
  QString GetCharSet() const { return fromCore(mEdit.behaviour().GetCharSet()); }
  void SetMaxLength(int maxLength);
  int GetMaxLength() const { return mEdit.behaviour().GetMaxLength(); }

private:
  qm::BehaviourEdit<qm::CCharSetBehaviour> mEdit;
};

}  // namespace qm::gui

#endif
