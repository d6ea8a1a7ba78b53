/*
 * Stamps a new NAND gate with its type number, nothing more.
 */
#include "CNAnd.h"

namespace qm {

CNAnd::CNAnd() { m_nType = kType; }

CNAnd::~CNAnd() = default;

}  // namespace qm
