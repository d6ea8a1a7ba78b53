#ifndef QM_GUI_LADDER_LADDERCHILDFRAME_H
#define QM_GUI_LADDER_LADDERCHILDFRAME_H

#include <core/ladder/LadderProgramSource.h>

#include <QMdiSubWindow>

namespace qm {
class CQM3Doc;
}

namespace qm::gui {

class CLADView;

/**
 * @brief The child window of a ladder program until the full ladder frame
 *        with its transfers and online state arrives: it hosts the ladder view
 *        and keeps the flag that tells whether the ladder tool bars are shown.
 */
class LadderChildFrame : public QMdiSubWindow {
  Q_OBJECT

public:
  // Constructors / Destructor
  /// A frame over a document: the view shows the document's current ladder program.
  explicit LadderChildFrame(CQM3Doc& document, QWidget* parent = nullptr);
  /// A frame whose view takes its program from the given source.
  explicit LadderChildFrame(LadderProgramSource source, QWidget* parent = nullptr);
  ~LadderChildFrame() override;

  // Getters
  CLADView* View() const noexcept { return m_pView; }
  /// The view asks for the ladder tool bars outside panel mode.
  bool AreLadderToolBarsShown() const noexcept { return m_bLadderToolBarsShown; }

  // Setters
  void SetLadderToolBarsShown(bool shown);

signals:
  void ladderToolBarsShownChanged(bool shown);

private:
  CLADView* m_pView;
  bool m_bLadderToolBarsShown = false;
};

}  // namespace qm::gui

#endif
