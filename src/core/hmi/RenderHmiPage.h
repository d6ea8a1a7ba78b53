#ifndef QM_CORE_HMI_RENDERHMIPAGE_H
#define QM_CORE_HMI_RENDERHMIPAGE_H

#include <span>

namespace qm {

class CFBDProgram;
class Clock;
class HmiValueSource;
struct HmiPage;

/**
 * Renders page n (1..31) of an FBD program, the HMI block(s) named "H%.2X" of
 * n, into what the relay's LCD would show: the program's HMI page glyphs
 * (m_anHmiCells), edit marks and edit digits (HmiEditMarks, HmiEditDigits).
 *
 * While the program shows run values (m_bShowRunValues: the simulator or the
 * monitor runs) block values come from the source, else placeholders ('#')
 * and operand names. While the panel edits a field of the page
 * (m_bHmiFieldEdit) the glyphs are kept and the line under the panel cursor
 * (m_nCursorCell) is left as it is. The PC date of clock lines comes from the
 * clock. Runs on the user-interface thread, which is where the simulator
 * writes and the monitor publishes the values the source reads.
 */
void RenderHmiPage(CFBDProgram& program, int page, const HmiValueSource& values, const Clock& clock);
/// The same over the values the program's blocks hold.
void RenderHmiPage(CFBDProgram& program, int page, const Clock& clock);
/// The same for page bytes that no block holds (the HMI/Text editor's copy).
void RenderHmiPageBytes(CFBDProgram& program, const HmiPage& page, const Clock& clock);

/// Per cell of the rendered page the digit of an editable clock date (else 0).
std::span<int, 64> HmiEditDigits(CFBDProgram& program) noexcept;
std::span<const int, 64> HmiEditDigits(const CFBDProgram& program) noexcept;
/// Per cell of the rendered page 1 where an editable value begins (else 0).
std::span<int, 64> HmiEditMarks(CFBDProgram& program) noexcept;
std::span<const int, 64> HmiEditMarks(const CFBDProgram& program) noexcept;

}  // namespace qm

#endif
