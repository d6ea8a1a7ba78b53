#include "FbdModelChange.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CSymbolTable.h>

namespace qm {

void FbdModelChange::Apply(CFBDProgram& program, const CModelType& /*previous*/) {
  // Rebuilding from the blocks carries what the previous table held below
  // both counts, and never writes a flag past the new table.
  program.RebuildNumberPools();
  CSymbolTable& table = *program.m_pSymbolTable;
  for (int family = 0; family < CSymbolTable::kFamilyCount; ++family) {
    if (table.Count(family) >= 1 || table.FreeCount(family) >= 0) continue;
    // A family the model does not have offers nothing, whatever the blocks hold.
    while (table.FreeCount(family) < 0) table.GiveBack(family, 0);
  }
}

}  // namespace qm
