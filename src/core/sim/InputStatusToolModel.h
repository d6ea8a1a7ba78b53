#ifndef QM_CORE_SIM_INPUTSTATUSTOOLMODEL_H
#define QM_CORE_SIM_INPUTSTATUSTOOLMODEL_H

#include "SimToolModel.h"

#include <string>

namespace qm {

class AnalogInputToolModel;
class CProgramBase;

/**
 * @brief The input status tool: inverts inputs I, X, Z and markers M, N of
 *        the active program on a click, in the simulation image while
 *        simulating and in the relay ("CW") while monitoring.
 *
 * Buttons are numbered from 0 (I01 is I 0, M10 is M 15). I09..I0C beyond the
 * model's plain inputs are analog-capable: they switch the analog voltage and
 * the analog input tool, when its window is open.
 */
class InputStatusToolModel final : public SimToolModel {
public:
  enum class Row { I, X, Z, M, N };
  enum class ClickResult {
    Ignored,     ///< nothing changed
    Changed,     ///< the operand was inverted
    ForceFailed  ///< the relay did not take the forced state; nothing changed
  };
  static constexpr int kGroups = 8;
  static constexpr int kInputs = 12;

  // Getters
  /// Group of sixteen markers shown in the M or N row (0..7).
  int Group(Row row) const noexcept { return row == Row::N ? m_nGroup : m_mGroup; }
  /// Groups the lists offer: 8 for the current generation, else 4.
  static int GroupCount(const CProgramBase& program) noexcept;
  /// The marker number (from 1) of a row button 0..15 in the row's group; 0
  /// for the "0" button of the first group, which stands for no marker.
  int MarkerOfButton(Row row, int column) const noexcept;
  /// I button n (0..11) is enabled for the model code.
  static bool InputEnabled(int modelCode, int input) noexcept;
  /// The number of plain digital inputs I01..I(d) of a model code.
  static int PlainInputs(int modelCode) noexcept;
  /// State of an operand of the active program (0 without one); marker
  /// numbers from 1, other rows from 0.
  int OperandState(Row row, int index) const;

  // Operations
  void SetGroup(Row row, int group) noexcept;
  /// The lists offer this many groups now: a group beyond them becomes the
  /// last one, so that the buttons toggle the markers their list shows.
  void FitGroups(int groups) noexcept;
  /// A click on the button of an operand (index from 0; markers by their row
  /// column 0..15 in the current group).
  ClickResult Click(Row row, int index);
  /// The analog input tool while its window is open, none otherwise.
  void SetAnalogTool(AnalogInputToolModel* tool) noexcept { m_analogTool = tool; }

private:
  static int* Slot(CProgramBase& program, Row row, int index) noexcept;
  /// An I09..I0C beyond the plain inputs: inverted (forced in the relay when
  /// `force`), and on an analog model its voltage and the analog tool follow.
  ClickResult ClickAnalogCapable(CProgramBase& program, int input, bool force);
  ClickResult Force(CProgramBase& program, Row row, int index);
  static std::string OperandName(Row row, int index);

  int m_mGroup = 0;
  int m_nGroup = 0;
  AnalogInputToolModel* m_analogTool = nullptr;
};

}  // namespace qm

#endif
