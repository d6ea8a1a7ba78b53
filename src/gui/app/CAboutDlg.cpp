/*
 * Builds the about box: an icon beside the product line, above an OK button that accepts the
 * dialog. The widgets are children of the dialog, so Qt deletes them with it.
 */
#include "CAboutDlg.h"

#include <core/app/ShellCommandIds.h>
#include <gui/platform/PictureFactory.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#ifndef QM_VERSION_TEXT
// Stands in when the build sets no version; it must be a string literal, as QStringLiteral needs
// one.
#define QM_VERSION_TEXT "0.0"
#endif

namespace qm::gui {

namespace {
constexpr int kCaptionText = 64110;
constexpr int kProductText = 64111;
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CAboutDlg"));
  setWindowTitle(TableText(kCaptionText));
  auto* icon = new QLabel(this);
  icon->setPixmap(PictureFactory::CommandIcon(cmd::kAppAbout).pixmap(32, 32));
  auto* text = new QLabel(ProductLine(), this);
  text->setObjectName(QStringLiteral("lblProduct"));
  // Created without a parent; addLayout below passes it to the dialog's layout.
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(text, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  LanguageButtons(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

QString CAboutDlg::ProductLine() {
  // The table text needs a %1 marker, which arg replaces with the version.
  return TableText(kProductText).arg(QStringLiteral(QM_VERSION_TEXT));
}

}  // namespace qm::gui
