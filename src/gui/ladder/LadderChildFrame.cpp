/*
 * Hosts a ladder view in an MDI child window. The document constructor delegates to the source
 * constructor, which creates the view, then marks the document as modified whenever the view
 * reports a change.
 */
#include "LadderChildFrame.h"

#include "CLADView.h"

#include <core/app/CQM3Doc.h>

namespace qm::gui {

// Both lambdas hold a reference to the document, so it must outlive the frame.
LadderChildFrame::LadderChildFrame(CQM3Doc& document, QWidget* parent)
  : LadderChildFrame([&document] { return document.GetCurrentLadProgram(); }, parent) {
  connect(m_pView, &CLADView::documentModified, this, [&document] { document.SetModifiedFlag(true); });
}

LadderChildFrame::LadderChildFrame(LadderProgramSource source, QWidget* parent)
  : QMdiSubWindow(parent), m_pView(new CLADView(std::move(source))) {
  setWidget(m_pView);
  // Closing only hides the frame.
  setAttribute(Qt::WA_DeleteOnClose, false);
  connect(m_pView, &CLADView::ladderToolBarsWanted, this, &LadderChildFrame::SetLadderToolBarsShown);
}

LadderChildFrame::~LadderChildFrame() = default;

void LadderChildFrame::SetLadderToolBarsShown(bool shown) {
  if (shown == m_bLadderToolBarsShown) return;
  m_bLadderToolBarsShown = shown;
  emit ladderToolBarsShownChanged(shown);
}

}  // namespace qm::gui
