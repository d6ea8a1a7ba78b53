#ifndef QM_CORE_TOOLS_BLOCKLISTENTRY_H
#define QM_CORE_TOOLS_BLOCKLISTENTRY_H

#include <array>
#include <string>

namespace qm {

/**
 * @brief The display texts of one block of the FBD block list, one per row:
 *        what the row's block is, and its parameters as the pane shows them.
 *
 * Texts are UTF-8. A block type writes only its own fields; every row starts
 * from an empty entry.
 */
struct BlockListEntry {
  static constexpr int kPwmChannels = 8;

  int modeNumber = 0;  ///< timers, counters, RTC: mode + 1; PWM: the mode word
  int typeCode = 0;
  int blockIndex = -1;  ///< position in the program's block collection
  std::string modeText;
  std::string timeBase1Text;
  std::string timeBase2Text;
  std::string value1Text;
  std::string value2Text;
  std::string value3Text;
  std::string value4Text;
  std::string value5Text;
  std::string labelText;  ///< the block's symbol
  std::array<std::string, kPwmChannels> pwmPeriodText;  ///< "T(ms)" column
  std::array<std::string, kPwmChannels> pwmWidthText;   ///< "t(ms)" column
  std::string kindText;
  std::string linkBitsText;
  std::string linkStartCoilText;
  std::string linkStartMemoryText;
  std::string fixedTimeText;
  std::string upperValueText;
  std::string lowerValueText;
  std::string weekdaysText;
  std::string onTimeText;
  std::string offTimeText;
  std::string yearsText;
  std::string date1Text;
  std::string date2Text;
  std::string shiftKindText;
  std::string shiftStartText;
  std::string pidTestValueText;
  std::string pidDiffTimeText;
  std::string pidIntegralTimeText;
  std::string pidGainText;
  std::string pidSampleTimeText;
  std::string pidTargetText;
  std::string arLevel1Text;
  std::string arLevel2Text;
  std::string arMaxLevelText;
  std::string arStartStopText;
  std::string arRateText;
  std::string arGainText;
  std::string arOffsetText;
  std::string muAddressText;
  std::string muSlaveIdText;
  std::string blTableText;
};

}  // namespace qm

#endif
