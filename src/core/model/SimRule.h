#ifndef QM_CORE_MODEL_SIMRULE_H
#define QM_CORE_MODEL_SIMRULE_H

#include <string>

namespace qm {

/**
 * @brief One simulation rule: when output1 (and, with andFlag, output2) reach
 *        their states, input is given its state after delayMs.
 *
 * Outputs 0..7 are Q01..Q08 and 8..19 Y01..Y0C; inputs 0..11 are I01..I0C and
 * 12..23 X01..X0C; a status of 0 means ON, any other OFF. The texts travel with
 * the rule and mean nothing to the simulator.
 */
struct SimRule {
  /// The editor adds no rule past this many; a list read from a file may hold more.
  static constexpr int kMaxRules = 256;
  static constexpr int kMaxDelayMs = 3600000;

  int output1 = 0;
  std::string text1 = "1";
  int status1 = 0;
  int andFlag = 0;
  int output2 = 0;
  std::string text2 = "1";
  int status2 = 0;
  int delayMs = 0;
  int input = 0;
  std::string text3 = "1";
  int status = 0;

  bool operator==(const SimRule&) const = default;
};

}  // namespace qm

#endif
