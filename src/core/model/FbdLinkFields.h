#ifndef QM_CORE_MODEL_FBDLINKFIELDS_H
#define QM_CORE_MODEL_FBDLINKFIELDS_H

#include <string>

namespace qm {

class CFBDProgram;
class CItemBase;

/// The input pin a block's link page shows on the line of a field cell (0,
/// 16, 32, 48: the first cells of lines 0..3), by the block's type and mode;
/// 0 for a line without one. The one table of the page's input fields: the
/// program's PinNumberForField and InputSourceForField read it.
int LinkFieldPin(const CItemBase* block, int field) noexcept;

/// Input pin of the named block takes the named source: the old wire goes, a
/// wire from the source block's output comes when that block exists (else
/// WireInputSource makes it once it does); an empty source leaves the pin
/// open. The pins of the program's pending new block take the text only.
/// False, no pin of the diagram changed, when the program holds no block of
/// that name or it has no such input.
bool SetInputSourceName(CFBDProgram& program, const std::string& blockName, const std::string& pin,
                        const std::string& source);

/// The input gets a wire from its source block's output when its source
/// names a block that exists and no wire brings it yet.
void WireInputSource(CFBDProgram& program, const std::string& blockName, const std::string& pin);

}  // namespace qm

#endif
