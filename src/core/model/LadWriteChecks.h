#ifndef QM_CORE_MODEL_LADWRITECHECKS_H
#define QM_CORE_MODEL_LADWRITECHECKS_H

#include <cstdint>
#include <string>

namespace qm {

class CLADProgram;

/// A message a check shows before it refuses.
struct CheckMessage {
  int nTextId = 0;            ///< string-table number of the text; 0 for a fixed text
  std::string strText;        ///< the text as shown, its fields filled
  bool bInformation = false;  ///< shown with the information icon
  bool bOwnBox = false;       ///< shown in the program-wide message dialog, not a plain box
  int nCaptionId = 0;         ///< string-table number of the caption; 0 for the default one

  bool empty() const noexcept { return strText.empty(); }
};

/// The outcome of a check: 1 to go on, 0 to refuse, and what to show.
struct CheckResult {
  int nPass = 1;
  CheckMessage message;

  bool passed() const noexcept { return nPass != 0; }
};

/**
 * @brief The checks a ladder program passes before it is written to a relay:
 *        functions of the model, modes of the module version, what old QM2
 *        relays know, coils driven twice and chains of parameter references.
 *
 * Every check reads the program only, except that the nesting check keeps its
 * hop counter in m_nestCount. The Write command runs them in its order, with
 * the relay's version read on the way. Block numbers from program bytes are bounded by the tables: a number
 * outside a table names no record and is not followed.
 */
class LadWriteChecks final {
public:
  // String-table numbers of the messages.
  static constexpr int kMsgCompareMode8 = 62661;
  static constexpr int kMsgRtcMode4 = 61691;
  static constexpr int kMsgZInput = 61692;
  static constexpr int kMsgVInput = 61693;
  static constexpr int kMsgModeNotInVersion = 61736;
  static constexpr int kMsgModeZero = 61629;
  static constexpr int kMsgNotForOldQm2 = 61670;
  static constexpr int kMsgParamOverflow = 61671;
  static constexpr int kMsgTimerText = 61602;
  static constexpr int kMsgCounterText = 61605;
  static constexpr int kMsgUpperLines = 61630;
  static constexpr int kMsgErrorCaption = 61524;
  static constexpr int kMsgFiveContactMode = 61582;
  static constexpr int kMsgNoFunction = 61626;
  static constexpr int kMsgDuplicateCoil = 61523;
  static constexpr int kMsgNestingDepth = 61696;
  /// Bits of CheckRtcModesForVersion.
  static constexpr int kRtcMode4 = 4;
  static constexpr int kZInput = 2;
  static constexpr int kVInput = 1;
  /// Reference hops allowed along one coil's parameters.
  static constexpr int kMaxNesting = 6;

  LadWriteChecks() = delete;

  /// A used comparator in mode 8 (QM3 relays have none).
  static CheckResult CheckCompareBlocks(const CLADProgram& program);
  /// Bits kRtcMode4, kZInput, kVInput for functions the reported version lacks.
  static int CheckRtcModesForVersion(const CLADProgram& program);
  /// Block modes the module version does not have.
  static CheckResult CheckModesForVersion(const CLADProgram& program);
  /// What a QM2 relay below version 2.5 cannot take; messages only when
  /// showMessages is non-zero. A row from 200 on that holds anything refuses
  /// without a message.
  static CheckResult CheckBeforeWrite(const CLADProgram& program, int showMessages);
  /// 1 when every display row from the last in use down to row 200 is an empty
  /// program line.
  static int UpperLinesEmpty(const CLADProgram& program);
  /// Functions the model lacks and coils driven by more than one row.
  static CheckResult CheckDuplicateCoils(const CLADProgram& program);
  /// Chains of AQ/DR references longer than kMaxNesting hops.
  static CheckResult CheckNestingDepth(CLADProgram& program);
  /// Non-zero when a chain from the parameters of a coil's block is too long.
  static int CoilNestingExceeded(CLADProgram& program, std::uint8_t prefix, std::uint8_t letter, int number);
  /// Follows one parameter (type 1 or 2); 1 when the hop counter passes kMaxNesting.
  static int FollowParamReference(CLADProgram& program, std::uint8_t p0, std::uint8_t p1, std::uint8_t p2,
                                  int type);

  /// The text shown when rows from 200 on hold anything: the second part of
  /// text 61630 with 200 program lines.
  static CheckMessage UpperLinesMessage();
};

}  // namespace qm

#endif
