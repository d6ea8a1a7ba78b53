/*
 * Walks the last cell of each ladder line, decodes the element and its number, and reports the
 * contact inputs held in that element's parameter record. The element and its mode decide which
 * record offsets are read, since the same bytes can serve another purpose in other modes. Each hit
 * goes straight to the callback, so an input shared by two blocks is reported twice. The program
 * itself is only read.
 */
#include "LadStoredInputs.h"

#include "CLADProgram.h"
#include "Digits.h"

#include <span>
#include <string_view>

namespace qm {

namespace {

// Inputs kept in element records: the record byte of the letter (the number
// follows it) and the modes that use it.
constexpr std::string_view kStoredInputLetters = "IXZQYMNJKTCRGF";
constexpr std::size_t kCounterDirectionAt = 4;
constexpr std::size_t kCounterResetAt = 6;
constexpr int kCounterHighSpeedModeFrom = 7;
constexpr int kCounterDoubleMode = 8;
constexpr std::size_t kTimerResetAt = 4;
constexpr std::size_t kTimerStopwatchAt = 7;
constexpr int kTimerStopwatchMode = 8;
constexpr std::size_t kPwmStageInputsAt[] = {50, 52, 54};  // in the stepped modes 1 and 3
constexpr std::size_t kArInputsAt[] = {23, 25};
constexpr std::size_t kMxSelectorsAt[] = {14, 16};
constexpr std::size_t kShiftPulseAt = 4;

// Mode 8 is in this set too, so a stopwatch timer yields two inputs, at bytes 4 and 7.
bool TimerHasResetInput(int mode) noexcept {
  return mode == 2 || mode == 3 || mode == 4 || mode == 6 || mode == kTimerStopwatchMode;
}

std::uint8_t AsciiUpper(std::uint8_t b) noexcept {
  return b >= 'a' && b <= 'z' ? static_cast<std::uint8_t>(b - 'a' + 'A') : b;
}

}  // namespace

void ForEachStoredInput(const CLADProgram& p, const std::function<void(char letter, int number)>& use) {
  // An input kept in a record (letter, number; "Low" is 'L' 'o') is used as a
  // contact of that letter would be.
  const auto input = [&use](std::span<const std::uint8_t> record, std::size_t letterAt) {
    // Both the letter and the number after it must lie inside the record; a shorter record reports
    // nothing.
    if (letterAt + 1 >= record.size()) return;
    const char letter = static_cast<char>(AsciiUpper(record[letterAt]));
    // The number is passed on as the raw byte, without a range check: bytes 'i', 5 give use('I',
    // 5).
    if (kStoredInputLetters.find(letter) != std::string_view::npos) use(letter, record[letterAt + 1]);
  };
  const auto inputs = [&input](std::span<const std::uint8_t> record, std::span<const std::size_t> at) {
    for (const std::size_t letterAt : at) input(record, letterAt);
  };
  for (int line = 0; line < p.m_lineCount; ++line) {
    const int at = p.LineOffset(line) + p.m_bytesPerLine - kCellBytes;
    // Ends the walk before a line count or offset that disagrees with the grid size can cause a
    // read outside it.
    if (at < 0 || at + kCellBytes > static_cast<int>(p.m_grid.size())) break;
    const auto cell = static_cast<std::size_t>(at);
    const std::uint8_t prefix = p.m_grid[cell];
    const std::uint8_t letter = p.m_grid[cell + 1];
    // The number is two hex digits, so the characters '1' and 'F' give 1 * 16 + 15 = 31.
    const int number = HexDigitValue(static_cast<char>(p.m_grid[cell + 2])) * 16 +
                       HexDigitValue(static_cast<char>(p.m_grid[cell + 3]));
    // AR and MX must be tested before the prefix check below, which would skip them for their
    // leading letter.
    if (prefix == 'A' && letter == 'R') inputs(p.m_arParams.Record(number), kArInputsAt);
    if (prefix == 'M' && letter == 'X') inputs(p.m_mxParams.Record(number), kMxSelectorsAt);
    // A letter before the coil's makes another element (AT, for one).
    if (prefix >= 'A' && prefix <= 'Z' && prefix != 'P') continue;
    if (letter == 'C' && CLADProgram::CounterTable::HasRecord(number)) {
      const auto record = p.m_counterParams.Record(number);
      const int mode = p.m_counterParams.Mode(number);
      if (mode >= kCounterHighSpeedModeFrom && (record[1] & 0x0F) != 0) use('I', record[1] & 0x0F);
      if (mode >= 1 && mode < kCounterHighSpeedModeFrom) input(record, kCounterDirectionAt);
      if (mode >= 1 && mode != kCounterDoubleMode) input(record, kCounterResetAt);
    } else if (letter == 'T' && CLADProgram::TimerTable::HasRecord(number)) {
      const auto record = p.m_timerParams.Record(number);
      const int mode = p.m_timerParams.Mode(number);
      if (TimerHasResetInput(mode)) input(record, kTimerResetAt);
      if (mode == kTimerStopwatchMode) input(record, kTimerStopwatchAt);
    } else if (letter == 'P' && CLADProgram::PwmTable::HasRecord(number)) {
      const int mode = p.m_pwmParams.Mode(number);
      if (mode == 1 || mode == 3) inputs(p.m_pwmParams.Record(number), kPwmStageInputsAt);
    } else if (letter == 'S') {
      input(p.m_shiftParams.Record(1), kShiftPulseAt);
    }
  }
}

}  // namespace qm
