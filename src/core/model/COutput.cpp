/*
 * Stamps a new digital output with its type number, nothing more.
 */
#include "COutput.h"

namespace qm {

COutput::COutput() { m_nType = kType; }

COutput::~COutput() = default;

}  // namespace qm
