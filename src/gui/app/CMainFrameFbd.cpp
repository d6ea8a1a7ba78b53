// The FBD station's own commands on the main window: Analog Set on the
// Operation (Online) menu, the alignment and zoom items of the View menu and
// the FBD edit bar. They are shown while an FBD station is, and the FBD frame
// enables and runs them; some ids are another kind's commands too (32805 is
// the ladder's NQ Output Set), so they have actions of their own.
#include "CMainFrame.h"

#include <core/app/ProgramFrame.h>
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <gui/fbd/CFBDFrame.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace qm::gui {
namespace {

struct FbdMenuCommand {
  int id;
  const char* text;
};

constexpr FbdMenuCommand kFbdAlignment[] = {
    {fbdframecmd::kAlignAuto, "&Automatic"}, {fbdframecmd::kAlignTop, "&Top"},
    {fbdframecmd::kAlignBottom, "&Bottom"},  {fbdframecmd::kAlignLeft, "&Left"},
    {fbdframecmd::kAlignRight, "&Right"}};

constexpr FbdMenuCommand kFbdZoom[] = {{fbdcmd::kZoomIn, "Zoom &In\tPage Up"},
                                       {fbdcmd::kZoomOut, "Zoom &Out\tPage Down"},
                                       {fbdcmd::kZoomBack, "Zoom &Back"},
                                       {fbdcmd::kPageFormat, "&Page Format..."}};

/// The FBD edit bar after its first group (the shell's commands): 0 a separator.
constexpr int kFbdEditBarTail[] = {0,
                                   cmd::kCut,
                                   cmd::kCopy,
                                   cmd::kPaste,
                                   0,
                                   cmd::kUndo,
                                   cmd::kRedo,
                                   0,
                                   fbdframecmd::kAlignAuto,
                                   fbdframecmd::kAlignTop,
                                   fbdframecmd::kAlignBottom,
                                   fbdframecmd::kAlignLeft,
                                   fbdframecmd::kAlignRight,
                                   0,
                                   fbdcmd::kZoomOut,
                                   fbdcmd::kZoomBack,
                                   fbdcmd::kZoomIn,
                                   fbdcmd::kPageFormat};

/// The action answers the key while `on` holds and no key otherwise.
void KeyOnlyWhile(QAction* action, const char* key, bool on) {
  if (action != nullptr) action->setShortcut(on ? QKeySequence(QString::fromLatin1(key)) : QKeySequence());
}

}  // namespace

QMenu* CMainFrame::MenuTitled(const QString& title) const {
  for (QAction* top : menuBar()->actions()) {
    if (top->menu() != nullptr && top->text() == title) return top->menu();
  }
  return nullptr;
}

QAction* CMainFrame::AddFbdAction(int id, const QString& text) {
  auto* action = new QAction(text, this);
  action->setObjectName(QStringLiteral("fbdCmd%1").arg(id));
  action->setData(id);
  action->setToolTip(QString(text).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
  connect(action, &QAction::triggered, this, [this, id] {
    OnFbdCommand(id);
    UpdateCommandUi();
  });
  m_fbdActions.emplace_back(id, action);
  return action;
}

QAction* CMainFrame::FbdAction(int commandId) const {
  const auto at = std::find_if(m_fbdActions.begin(), m_fbdActions.end(),
                               [commandId](const auto& entry) { return entry.first == commandId; });
  return at == m_fbdActions.end() ? nullptr : at->second;
}

void CMainFrame::CreateFbdCommands() {
  if (QMenu* online = MenuTitled(tr("&Online"))) {
    m_fbdMenuItems.push_back(online->addSeparator());
    online->addAction(AddFbdAction(fbdframecmd::kAnalogSet, tr("&Analog Set...")));
  }
  if (QMenu* view = MenuTitled(tr("&View"))) {
    m_fbdMenuItems.push_back(view->addSeparator());
    QMenu* alignment = view->addMenu(tr("&Alignment"));
    m_fbdMenuItems.push_back(alignment->menuAction());
    for (const FbdMenuCommand& item : kFbdAlignment) alignment->addAction(AddFbdAction(item.id, tr(item.text)));
    for (const FbdMenuCommand& item : kFbdZoom) view->addAction(AddFbdAction(item.id, tr(item.text)));
  }
  m_wndFbdEditBar = addToolBar(tr("FBD Edit"));
  m_wndFbdEditBar->setObjectName(QStringLiteral("m_wndFbdEditBar"));
  for (const int id : {cmd::kNewStation, cmd::kHmiText, cmd::kParameterList, cmd::kFind})
    m_wndFbdEditBar->addAction(Action(id));
  for (const int id : kFbdEditBarTail) {
    if (id == 0) {
      m_wndFbdEditBar->addSeparator();
    } else {
      QAction* own = FbdAction(id);
      m_wndFbdEditBar->addAction(own != nullptr ? own : Action(id));
    }
  }
  m_wndFbdEditBar->hide();
}

void CMainFrame::OnFbdCommand(int id) {
  auto* fbd = dynamic_cast<CFBDFrame*>(m_pStationWindow);
  const std::optional<CommandUi> ui = FrameOwnCommand(fbd, id);
  if (ui && ui->enabled.value_or(false)) fbd->ExecuteCommand(id);
}

void CMainFrame::UpdateFbdCommands() {
  const auto* fbd = dynamic_cast<const CFBDFrame*>(m_pStationWindow);
  const bool shown = fbd != nullptr;
  for (const auto& [id, action] : m_fbdActions) {
    const std::optional<CommandUi> ui = FrameOwnCommand(fbd, id);
    action->setEnabled(ui && ui->enabled.value_or(false));
    action->setVisible(shown);
  }
  for (QAction* item : m_fbdMenuItems) item->setVisible(shown);
  m_wndFbdEditBar->setVisible(shown);
  // The FBD menu's Simulator answers Ctrl+I and its RTC Set Ctrl+T; the
  // ladder menu's Simulator has no key and its Stop takes Ctrl+T.
  KeyOnlyWhile(Action(cmd::kSimulator), "Ctrl+I", shown);
  KeyOnlyWhile(Action(cmd::kClockSet), "Ctrl+T", shown);
  KeyOnlyWhile(Action(cmd::kStop), "Ctrl+T", !shown);
  // The FBD program's Analog Set is the one on its Operation menu.
  if (QAction* ladderAnalog = Action(cmd::kAnalogSet)) ladderAnalog->setVisible(!shown);
}

}  // namespace qm::gui
