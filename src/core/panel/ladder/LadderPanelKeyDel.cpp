// The DEL key's table: on the LCD ladder it deletes the element or link under
// the cursor, or asks to delete the line; on a block screen it asks to reset
// the block. Everywhere else it only repaints (no row).

#include "LadderPanelKeyOps.h"
#include "LcdLadderKeys.h"

namespace qm {

namespace {

constexpr int kAny = PanelKeyRow::kAny;

bool Running(const PanelKeyContext& c) noexcept { return PanelKeyOps::Running(c); }
/// The running program is not edited from the panel: not even a repaint.
bool Refused(PanelKeyContext&) { return false; }

// clang-format off
constexpr PanelKeyRow kRows[] = {
    // level item sub  gen run alt guard    handler
    {2,    1,   kAny, -1, -1, -1, Running, Refused},
    {2,    1,   0,    -1, -1, 1,  nullptr, LcdLadderKeys::AskDeleteLine},
    {2,    1,   0,    -1, -1, 0,  nullptr, LcdLadderKeys::Del},
    {2,    1,   3,    -1, -1, 1,  nullptr, LcdLadderKeys::AskBlockReset},
    {2,    2,   3,    -1, -1, 1,  nullptr, LcdLadderKeys::AskBlockReset},
};
// clang-format on

}  // namespace

std::span<const PanelKeyRow> PanelKeyRows::Del() noexcept { return kRows; }

}  // namespace qm
