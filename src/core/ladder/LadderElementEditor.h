#ifndef QM_CORE_LADDER_LADDERELEMENTEDITOR_H
#define QM_CORE_LADDER_LADDERELEMENTEDITOR_H

#include <core/model/LadderLayout.h>

#include <array>
#include <cstdint>
#include <string>

namespace qm {

class AqOutputModel;

class CLADProgram;

/// What the contact editor starts from and gives back.
struct ContactEditRequest {
  /// Letter (lower case: normally closed), two hex digits and the connector.
  std::array<char, 4> m_Cell{};
  /// Whether the front keys act as the key inputs Z01..Z04.
  int m_bZSet = 0;
  /// Shift was held: the editor preselects the normally closed contact.
  bool m_bShiftDown = false;
  /// The operand symbol the editor leaves (written as the operand's note).
  std::string m_strSymbol;
};

/// What the coil and function editor starts from and gives back.
struct CoilEditRequest {
  char startLetter = ' ';
  int startType = 0;
  int startNumber = 0;
  /// Program line of the coil.
  int line = 0;
  /// In: the starting element; out: the element chosen (type code, prefix byte
  /// and number).
  int prefix = 0;
  int type = 0;
  int number = 0;
  /// The program is monitored or simulated: the pages only show.
  bool readOnly = false;
};

/// Bytes of the network output settings (rows NQ01..NQ0F).
inline constexpr std::size_t kNetworkOutputBytes = 200;
inline constexpr std::size_t kDrTableBytes = 2500;

/**
 * @brief The dialogs an edit of the ladder opens: the contact editor, the coil
 *        and function editor, the comment row editor and the network output
 *        settings. Each returns true for OK, having filled its request; the
 *        coil editor writes the parameter tables it changed into the program
 *        itself.
 *
 * This base opens nothing and answers Cancel: it is the default until the
 * instruction editor and the dialogs implement it.
 */
class LadderElementEditor {
public:
  virtual ~LadderElementEditor() = default;

  virtual bool EditContact(CLADProgram& program, ContactEditRequest& request);
  virtual bool EditCoil(CLADProgram& program, CoilEditRequest& request);
  /// The four texts of a comment row, given and returned.
  virtual bool EditComment(CommentRow& texts);
  virtual bool EditNetworkOutputs(CLADProgram& program,
                                  std::array<std::uint8_t, kNetworkOutputBytes>& settings);
  /// The AQ output settings on a model loaded from the program; true for OK.
  virtual bool EditAnalogOutputs(CLADProgram& program, AqOutputModel& model);
  /// The data-register sources on a copy of the program's table; true for OK.
  virtual bool EditDataRegisters(CLADProgram& program, std::array<std::uint8_t, kDrTableBytes>& table);
  /// The print title texts, written into the program on OK.
  virtual bool EditPrintTitle(CLADProgram& program);
};

}  // namespace qm

#endif
