/*
 * Tags the block with its type code and adds no fields.
 */
#include "CKOutput.h"

namespace qm {

CKOutput::CKOutput() { m_nType = kType; }

CKOutput::~CKOutput() = default;

}  // namespace qm
