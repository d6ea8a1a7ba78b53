/*
 * Hands the type code and zero presets to the shared arithmetic base.
 */
#include "CAS.h"

namespace qm {

CAS::CAS() : CArithmetic(kType, 0) {}

CAS::~CAS() = default;

}  // namespace qm
