/*
 * Carries power from the left rail across the grid, one contact column at a time. Each column
 * reads the pairs on its left and its own cell states, treats lines joined by link marks as one
 * group, and writes the pairs on its right through SetPower. SetPower also decides the state of an
 * edge contact in the next column, so the columns have to run from left to right.
 */
#include "LadPowerFlow.h"

#include <core/model/CLADProgram.h>
#include <core/model/LinkDigits.h>

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

constexpr char kRisingEdge = 'D';
constexpr char kFallingEdge = 'd';
constexpr int kOn = 1;
constexpr int kOff = -1;

std::size_t FlowAt(int i) noexcept { return static_cast<std::size_t>(i); }

}  // namespace

// The smallest of the three row counts wins, so a short table shortens the pass instead of being
// indexed past its end.
LadPowerFlow::LadPowerFlow(const CLADProgram& program, std::span<StateRow> states, std::span<PowerRow> power,
                           Groups groups) noexcept
    : m_program(program),
      m_states(states),
      m_power(power),
      m_groups(groups),
      m_lines(std::min({Lines(program), static_cast<int>(states.size()), static_cast<int>(power.size())})),
      m_contacts(program.CellsPerLine() - 1) {}

LadPowerFlow::LadPowerFlow(CLADProgram& program, Groups groups) noexcept
    : LadPowerFlow(program, {program.m_cellState.data(), program.m_cellState.size()},
                   {program.m_cellPower.data(), program.m_cellPower.size()}, groups) {}

int LadPowerFlow::Lines(const CLADProgram& program) noexcept {
  if (program.LineOffset(0) < 0) return 0;
  const int inGrid = static_cast<int>(kGridBytes) / program.m_bytesPerLine;
  return std::clamp(program.m_lineCount, 0, std::min(inGrid, kMaxDisplayRows));
}

char LadPowerFlow::Letter(int line, int column) const noexcept {
  return static_cast<char>(m_program.m_grid[FlowAt(line * m_program.m_bytesPerLine + column * kCellBytes)]);
}

bool LadPowerFlow::Linked(int line, int column) const noexcept {
  // The mark sits under the third byte of the cell: this line is joined to
  // the line above at the right side of that column.
  return m_program.m_linkArea[FlowAt(line * m_program.m_bytesPerLine + column * kCellBytes + 2)] == kLinkUp;
}

void LadPowerFlow::Run() noexcept {
  for (int g = 1; g <= m_contacts; ++g) Column(g);
}

void LadPowerFlow::MarkFallingEdgesNeither() noexcept {
  for (int line = 0; line < m_lines; ++line) {
    for (int column = 0; column < m_contacts; ++column) {
      if (Letter(line, column) != kFallingEdge) continue;
      // With 0 as now-value, the next SetPower on this pair moves 0 into the previous slot, which
      // matches neither edge test.
      m_states[FlowAt(line)][FlowAt(column)] = 0;
      m_power[FlowAt(line)][FlowAt(column)][0] = 0;
    }
  }
}

void LadPowerFlow::SetPower(int line, int g, bool on) noexcept {
  auto& pair = m_power[FlowAt(line)][FlowAt(g)];
  // The old value must move before the new one is written. A pair {1, -1} switched off becomes
  // {-1, 1} and gives a falling edge on its right state 1; off again gives {-1, -1} and state 0.
  pair[1] = pair[0];
  pair[0] = on ? kOn : kOff;
  // An edge contact in the next column sees this change in the same pass.
  if (g >= m_contacts) return;
  const char next = Letter(line, g);
  int& state = m_states[FlowAt(line)][FlowAt(g)];
  if (next == kRisingEdge) state = pair[1] == kOff && pair[0] == kOn ? 1 : 0;
  if (next == kFallingEdge) state = pair[1] == kOn && pair[0] == kOff ? 1 : 0;
}

void LadPowerFlow::Column(int g) noexcept {
  const int column = g - 1;
  const auto left = [&](int k) { return m_power[FlowAt(k)][FlowAt(column)][0] == kOn; };
  const auto conducts = [&](int k) { return m_states[FlowAt(k)][FlowAt(column)] == 1; };
  const auto falling = [&](int k) { return g >= 2 && Letter(k, column) == kFallingEdge; };
  for (int r = 0; r < m_lines;) {
    // A group runs from r to last, as long as each next line is linked to the one above it.
    int last = r;
    while (last + 1 < m_lines && Linked(last + 1, column)) ++last;
    bool fedBelow = false;
    for (int k = r + 1; k <= last; ++k) fedBelow = fedBelow || (left(k) && conducts(k));
    if (left(r)) {
      // The top line's own contact or any fed line below powers the whole group.
      const bool value = conducts(r) || fedBelow;
      // A falling edge passes its own pulse, whatever the group carries.
      for (int k = r; k <= last; ++k) SetPower(k, g, falling(k) ? conducts(k) : value);
    } else if (last > r) {
      bool value = fedBelow;
      if (m_groups == Groups::kEdgesFeed) {
        for (int k = r; k <= last; ++k) value = value || (falling(k) && conducts(k));
      }
      for (int k = r; k <= last; ++k) SetPower(k, g, value);
    } else {
      // A falling edge pulses just when its left side has lost power, so an unpowered single line
      // must still pass that pulse.
      SetPower(r, g, falling(r) && conducts(r));
    }
    r = last + 1;
  }
}

}  // namespace qm
