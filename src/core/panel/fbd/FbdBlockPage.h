#ifndef QM_CORE_PANEL_FBD_FBDBLOCKPAGE_H
#define QM_CORE_PANEL_FBD_FBDBLOCKPAGE_H

namespace qm {

class CFBDProgram;
class CItemBase;
class CLink;
class LcdBuffer;

/// The LCD cells of the block pages' editable fields.
namespace FbdBlockPageCell {
inline constexpr int kShiftKind = 38;
inline constexpr int kShiftCount = 54;
inline constexpr int kLinkMode = 22;
inline constexpr int kLinkCount = 28;
inline constexpr int kLinkKind = 35;
// The first point and the first link word are two-digit fields: each is
// changed on its units cell, and read with the tens cell on its left.
inline constexpr int kLinkFirst = 37;
inline constexpr int kLinkWord = 41;
}  // namespace FbdBlockPageCell

/**
 * The page of an HMI, PWM, shift or link block in cells 0..63 (blanked
 * first; any other type leaves them blank). A value the keys are changing
 * (editValue) replaces the stored one: on the HMI and PWM pages whenever it is
 * 0 or more, on the shift and link pages in the field at cursorCell when it
 * is 1 or more; -1 shows the stored values.
 *
 * A PWM page shows the step in force while the program runs (simulated or
 * monitored), else step 1.
 *
 * A link block that sends (or a send being stepped to) shows the station's
 * group of eight link words. Showing changes nothing: the block takes that
 * group when OK stores its page (UseStationSendGroup).
 */
void RenderBlockPage(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, int cursorCell,
                     int editValue);

/// A link block that sends takes the first word of its station's group of
/// eight link words; one that receives keeps its own.
void UseStationSendGroup(const CFBDProgram& program, CLink& link) noexcept;

}  // namespace qm

#endif
