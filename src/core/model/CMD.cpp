/*
 * Hands the arithmetic base its type number and 1 as arguments.
 */
#include "CMD.h"

namespace qm {

CMD::CMD() : CArithmetic(kType, 1) {}

CMD::~CMD() = default;

}  // namespace qm
