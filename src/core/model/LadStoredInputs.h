#ifndef QM_CORE_MODEL_LADSTOREDINPUTS_H
#define QM_CORE_MODEL_LADSTOREDINPUTS_H

#include <functional>

namespace qm {

class CLADProgram;

/// Calls use(letter, number) for every contact input the elements of the coil
/// column keep in their records (timer and counter inputs, PWM stage inputs,
/// AR inputs, MX selectors, the shift register's pulse). The usage maps and the
/// symbol table both count these as used, by this one rule.
void ForEachStoredInput(const CLADProgram& program, const std::function<void(char letter, int number)>& use);

}  // namespace qm

#endif
