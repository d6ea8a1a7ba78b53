/*
 * Declares a number field that keeps its rules in a core behaviour object inside mEdit. Setters
 * are routed through the base class, while the plain getters read the behaviour directly through
 * number().
 */
#ifndef QM_GUI_UI_CNUMBEREDIT_H
#define QM_GUI_UI_CNUMBEREDIT_H

#include "CMaskedEdit.h"
#include "QtEditLocale.h"

#include <core/ui/BehaviourEdit.h>
#include <core/ui/CNumberBehaviour.h>

namespace qm::gui {

/// A number field: |wholeDigits| digits before the point (a negative count
/// forbids the sign), decimalPlaces after it, optional grouping and prefix.
class CNumberEdit : public CMaskedEdit {
  Q_OBJECT

public:
  CNumberEdit(int wholeDigits, int decimalPlaces, QWidget* parent = nullptr,
              const qm::EditLocale& locale = systemEditLocale());

  void SetWholeDigits(int n);
  void SetDecimalPlaces(int n);
  void SetSignAllowed(bool allowed);
  void SetGroupSize(int n);
  void SetPrefix(const QString& prefix);
  int GetWholeDigits() const { return number().GetWholeDigits(); }
  int GetDecimalPlaces() const { return number().GetDecimalPlaces(); }
  bool IsSignAllowed() const { return number().IsSignAllowed(); }
  int GetGroupSize() const { return number().GetGroupSize(); }
  QString GetPrefix() const { return fromCore(number().GetPrefix()); }
  void SetMask(const QString& mask);
  QString GetMask() const { return fromCore(number().GetMask()); }
  // Not const, unlike the other getters, because the read goes through route() as the setters do.
  double GetNumber();

protected:
  // Lets a derived class choose the routing; the public constructor passes a default one.
  CNumberEdit(qm::EditRouting routing, int wholeDigits, int decimalPlaces, QWidget* parent,
              const qm::EditLocale& locale);
  // Changes made through this reference bypass route(), which the setters above use.
  qm::CNumberBehaviour& number() noexcept { return mEdit.behaviour(); }
  const qm::CNumberBehaviour& number() const noexcept { return mEdit.behaviour(); }

private:
  qm::BehaviourEdit<qm::CNumberBehaviour> mEdit;
};

}  // namespace qm::gui

#endif
