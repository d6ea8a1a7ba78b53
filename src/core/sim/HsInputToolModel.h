#ifndef QM_CORE_SIM_HSINPUTTOOLMODEL_H
#define QM_CORE_SIM_HSINPUTTOOLMODEL_H

#include "SimToolModel.h"

#include <array>
#include <string_view>

namespace qm {

/**
 * @brief The high-speed input tool: the values of HS-I01 and HS-I02, whole
 *        numbers 0..1000, applied together into the active program.
 */
class HsInputToolModel final : public SimToolModel {
public:
  static constexpr int kMaxValue = 1000;
  /// Apply's result when both fields were taken.
  static constexpr int kApplied = -1;

  /// The program's value, which the FBD value window sets too; the tool's own
  /// without a program.
  int Value(int input) const noexcept;
  /// Takes the values the active program holds and shows them.
  void LoadFromProgram();
  /// Checks both texts as whole numbers 0..1000 and writes them; returns
  /// kApplied, or the field (0 or 1) that failed, and then changes nothing.
  int Apply(std::string_view first, std::string_view second);

private:
  static bool Parse(std::string_view text, int& value) noexcept;

  std::array<int, 2> m_values{1, 1};
};

}  // namespace qm

#endif
