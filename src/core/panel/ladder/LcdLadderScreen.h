#ifndef QM_CORE_PANEL_LADDER_LCDLADDERSCREEN_H
#define QM_CORE_PANEL_LADDER_LCDLADDERSCREEN_H

namespace qm {

class CLADProgram;
class LcdBuffer;

/// Program lines the relay's LCD shows: buffer lines 0..299.
inline constexpr int kLcdLadderRows = 300;

/// Line glyphs of the LCD ladder.
namespace LadderGlyph {
inline constexpr int kWire = 942;
inline constexpr int kWirePowered = 292;
inline constexpr int kLink = 772;       ///< links up and down
inline constexpr int kLinkToBelow = 773;    ///< to the next row
inline constexpr int kLinkFromAbove = 774;  ///< from the previous row
inline constexpr int kLinkPowered = 943;
inline constexpr int kLinkToBelowPowered = 944;
inline constexpr int kLinkFromAbovePowered = 945;
inline constexpr int kCoil = 771;
inline constexpr int kSetCoil = 496;
inline constexpr int kResetCoil = 497;
inline constexpr int kApostrophe = 286;
inline constexpr int kExclamation = 280;
}  // namespace LadderGlyph

/**
 * Writes the program's 3-contact lines into the whole buffer, one program
 * line a buffer line: contacts with their connector cells and vertical links,
 * coils with their symbol. Only the lines the program has are read (at most
 * 300); the rest of the buffer is blank.
 */
void WriteLcdLadderLines(LcdBuffer& lcd, const CLADProgram& program);
/// The one-line refusal of the 5-contact layout on line 0, the rest blank.
void WriteLcdLadderRefusal(LcdBuffer& lcd);
/// The two-line refusal the LADDER item shows for a 5-contact program.
void WriteFiveContactRefusal(LcdBuffer& lcd);
/// "RUN LINE nnn" or "STOP LINEnnn" (the 0-based line shown + 1) from a cell.
void WriteLineNumberNotice(LcdBuffer& lcd, int firstCell, int line, bool run);
/**
 * The connection glyphs of every contact slot, thick where power reaches the
 * contact's right end while the program simulates or is monitored, thin
 * otherwise; swapped in place, the coil cells never change. Reads the power
 * flow only of lines the program has.
 */
void UpdateLcdLadderStatus(LcdBuffer& lcd, const CLADProgram& program);

}  // namespace qm

#endif
