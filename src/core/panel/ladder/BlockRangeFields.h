#ifndef QM_CORE_PANEL_LADDER_BLOCKRANGEFIELDS_H
#define QM_CORE_PANEL_LADDER_BLOCKRANGEFIELDS_H

#include <cstdint>
#include <span>

namespace qm {

class BlockPage;

/**
 * @brief The fields of the I/O link and shift register screens that hold a
 *        range of operands (a kind, a first number, a width, the last number
 *        the keys keep in step), and the PWM screen's stage values.
 *
 * Each steps the page's glyphs only, reading nothing but the shown cells (the
 * PWM stage also its stored record); up is Up, false Down.
 */
namespace BlockRangeFields {

/// The link's width in cell 18 (1 .. the kind's room, at most 8); the last
/// operand (cells 24, 25) and the last register (56, 57) follow.
void StepLinkWidth(BlockPage& page, bool up);
/// The link's operand kind in cell 20 along I N M Y Q X; the first number's
/// low digit becomes 1 and the last's the width.
void StepLinkKind(BlockPage& page, bool up);
/// The link's first operand number, its high digit (cell 21) or its low
/// digit (cell 22), kept so that the last stays within the kind.
void StepLinkFirst(BlockPage& page, int r, bool up);
/// The link's first register (cells 53, 54) by eight, and its last.
void StepLinkRegister(BlockPage& page, bool up);

/// The shift register's width in cell 18 within its output kind's room; the
/// last output (cells 41, 42) follows.
void StepShiftWidth(BlockPage& page, bool up);
/// The shift register's output kind in cell 36 along Q N M Y; outputs from 01.
void StepShiftKind(BlockPage& page, bool up);
/// After the first output's number stepped: back to 01 when the last output
/// would pass the kind's limit; the last output follows.
void KeepShiftOutputs(BlockPage& page);

/// The two values of PWM stage (1..8) from its record into lines 2 and 3.
void ShowPwmStage(BlockPage& page, std::span<const std::uint8_t> record, int stage);

}  // namespace BlockRangeFields

}  // namespace qm

#endif
