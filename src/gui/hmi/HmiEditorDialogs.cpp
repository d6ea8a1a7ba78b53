/*
 * Wraps the modal boxes of the HMI/Text editors in free functions that return plain values, with
 * nullopt standing for a cancelled phone-number or glyph dialog.
 */
#include "HmiEditorDialogs.h"

#include <core/hmi/HmiPageWriter.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>
#include <gui/ui/CChineseCharDlg.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CPhoneNumberDlg.h>
#include <gui/ui/CYesNoCancelDlg.h>
#include <gui/ui/UiText.h>

#include <QLocale>
#include <QPushButton>

namespace qm::gui {

QPushButton* MakeHmiButton(QWidget& parent, int text, const QRect& at, const char* name) {
  auto* b = new QPushButton(TableText(text), &parent);
  b->setGeometry(at);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

std::optional<std::string> AskHmiPhoneNumber(QWidget& parent, bool allowed, const std::string& number) {
  // A refused page and a cancelled dialog both come back as nullopt, so the caller has one case to
  // handle: keep the old number.
  if (!allowed) {
    CMessageBoxDlg::Show(TableText(kMsgPhonePageRange), {}, &parent);
    return std::nullopt;
  }
  CPhoneNumberDlg dialog;
  dialog.SetNumber(QString::fromStdString(number));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.m_phoneNumber.toStdString();
}

std::optional<std::pair<std::array<UserGlyph, 60>, bool>> EditHmiUserGlyphs(const std::array<UserGlyph, 60>& glyphs) {
  CChineseCharDlg dialog(g_pFontFile, QLocale::system().territory() == QLocale::Taiwan);
  dialog.SetWideGrid(false);
  // The dialog edits glyphs held by its own model, so the caller's array changes only if the
  // caller stores the returned one.
  dialog.Model().m_glyphs = glyphs;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return std::make_pair(dialog.Model().m_glyphs, dialog.Model().m_changed != 0);
}

int AskHmiSave(const QString& text, const QString& caption) {
  CYesNoCancelDlg ask;
  if (!caption.isEmpty()) ask.setWindowTitle(caption);
  ask.m_strText = text;
  // The answer is read from m_nResult once the box has closed; the result of exec() is not used.
  ask.exec();
  return ask.m_nResult;
}

}  // namespace qm::gui
