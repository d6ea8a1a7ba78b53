#include "CSimToolWindow.h"

#include <core/sim/LadSimTools.h>
#include <gui/ui/UiText.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollArea>
#include <QSettings>

namespace qm::gui {

namespace {
QString PlaceKey(const QString& key) { return QStringLiteral("SimTools/") + key; }
}  // namespace

CSimToolWindow::CSimToolWindow(LadSimTools& tools, QString settingsKey, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_tools(tools), m_settingsKey(std::move(settingsKey)) {
  setWindowTitle(title);
  setObjectName(m_settingsKey);
}

void CSimToolWindow::ShowTool(const Placement& placement) {
  OnShowTool();
  Refresh();
  const QRect place = QSettings().value(PlaceKey(m_settingsKey)).toRect();
  // A window made smaller to fit a crowded screen scrolls its contents and
  // keeps its size: its contents' own size no longer gives it.
  if (findChild<QScrollArea*>(QStringLiteral("screenFitScroll"), Qt::FindDirectChildrenOnly) == nullptr) adjustSize();
  // A place off the screen, over the main window's menus or over another tool
  // (another screen or scale since) is not taken: the window goes where it
  // goes the first time. The window keeps its own size at the place.
  const QRect wanted(place.topLeft(), frameGeometry().size());
  const bool remembered = place.isValid() && (!placement.accepts || placement.accepts(wanted));
  const bool ruled = !remembered && placement.placeFirst && (!m_bPlaced || place.isValid());
  if (remembered) {
    move(place.topLeft());
  } else if (ruled) {
    placement.placeFirst(*this);
  }
  m_bPlaced = true;
  const QSize measured = frameGeometry().size();
  show();
  // A window's frame is known once it is shown: placed by the rule with a
  // smaller one, it takes its place again with the whole frame.
  if (ruled && frameGeometry().size() != measured) placement.placeFirst(*this);
}

void CSimToolWindow::HideTool() {
  RememberPlace();
  hide();
}

bool CSimToolWindow::ToggleTool() {
  if (isVisible()) {
    HideTool();
    return false;
  }
  ShowTool();
  return true;
}

void CSimToolWindow::ShowMessage(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
  LanguageButtons(box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  m_pMessage = box;
}

void CSimToolWindow::RemoveCloseBox() {
  m_bNoCloseBox = true;
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void CSimToolWindow::closeEvent(QCloseEvent* event) {
  // The program's own closes (its teardown) are not spontaneous.
  if (m_bNoCloseBox && event->spontaneous()) {
    event->ignore();
    return;
  }
  RememberPlace();
  QWidget::closeEvent(event);
}

void CSimToolWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    // Not while the window shows a message of its own (a field left emptied).
    if (m_bKeysHide && (m_pMessage == nullptr || !m_pMessage->isVisible())) HideTool();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CSimToolWindow::RememberPlace() {
  if (isVisible()) QSettings().setValue(PlaceKey(m_settingsKey), frameGeometry());
}

}  // namespace qm::gui
