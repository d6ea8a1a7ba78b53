#ifndef QM_GUI_UI_QTEDITLOCALE_H
#define QM_GUI_UI_QTEDITLOCALE_H

#include <core/ui/EditLocale.h>

#include <QLocale>

namespace qm::gui {

/// The edit fields' locale settings from a QLocale. A setting the single-byte
/// text cannot hold is left out, so the field keeps its default for it.
qm::EditLocale editLocaleFrom(const QLocale& locale);

/// The settings of the user's locale.
qm::EditLocale systemEditLocale();

}  // namespace qm::gui

#endif
