// Fuzz target of the FBD panel's block field entry and its HMI page on the
// LCD: a program of every block type with an entry, the LCD cells, the
// cursor, the choice value, the page marker and an HMI page all come from the
// fuzz bytes; OK is pressed on every block and the page rendered live, not
// live and during a field edit. Nothing may crash or touch memory it does not
// own, and a refused field must leave the block's wires as they were.

#include "PanelFuzzInput.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdParamEntry.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

/// Every block type the entry has a rule for, a gate without one and the operand blocks.
constexpr std::array kTypes{10, 11, 12, 13, 20, 21, 22, 23, 24, 39, 50, 51, 52, 53, 54, 57, 66, 33, 37};

/// Glyphs near the ones the keys write: digits, letters, signs, blank, point.
int FuzzGlyph(qm::fuzz::CyclingInput& in) {
  const std::uint8_t b = in.Byte();
  if (b < 200) return 279 + b % 96;
  return b % 2 != 0 ? in.Int() : 1216;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qm::CFBDProgram program(kCatalogue);
  static const qm::fuzz::FixedClock clock;
  static qm::FbdPanel panel(clock);
  qm::fuzz::CyclingInput in({data, size});
  program.m_Blocks.m_aItems.clear();
  program.m_Pins.Clear();
  program.m_Wires.m_aWires.clear();
  program.m_Wires.m_nCount = 0;
  program.m_pPanelBlock = nullptr;

  for (std::size_t k = 0; k < kTypes.size(); ++k) {
    std::unique_ptr<qm::CItemBase> block = qm::CFBDProgram::CreateBlock(kTypes[k]);
    if (!block) continue;
    block->m_strName = kTypes[k] == 10 ? "H01" : kTypes[k] == 33 ? "V01" : kTypes[k] == 37 ? "AT01" : "B" + std::to_string(100 + k);
    if (auto* t = dynamic_cast<qm::CTimer*>(block.get())) {
      t->m_nMode = in.Small(-1, 9);
      t->m_nTimeBase = in.Small(-2, 5);
      t->m_nTimerNo = in.Small(0, 3);
    } else if (auto* r = dynamic_cast<qm::CRTC*>(block.get())) {
      r->m_nMode = in.Small(-1, 6);
      r->m_nRtcNo = 1;
    } else if (auto* h = dynamic_cast<qm::CHMI*>(block.get())) {
      for (auto& c : h->m_szText) c = static_cast<char>(in.Byte());
    }
    program.BuildNewBlockPins(block.get());
    for (const qm::CPinRecord& pin : program.m_NewBlockPins.m_aPins) program.m_Pins.Append(pin);
    program.m_Blocks.Add(std::move(block));
  }

  // OK on a field of every block, the cells and cursor from the bytes.
  for (const auto& item : program.m_Blocks.m_aItems) {
    for (int cell = 0; cell < 64; ++cell) panel.m_lcdCells.Set(cell, FuzzGlyph(in));
    program.m_pPanelBlock = item.get();
    program.m_nCursorCell = in.Small(-4, 70);
    program.m_nPanelField = in.Int() % 300;
    program.m_nPanelSubState = 2;
    const std::size_t wires = program.m_Wires.m_aWires.size();
    if (panel.CommitBlockParameterField(program) == qm::FbdEntryResult::Refused) {
      Check(program.m_Wires.m_aWires.size() == wires);
      Check(program.m_nPanelSubState == 2);
    }
    if (in.Byte() % 4 == 0) {
      program.m_nCursorCell = in.Small(0, 239) * 16 + in.Small(0, 15);
      panel.CommitDataRegisterLine(program);
    }
  }

  // The HMI page with the flags from the bytes.
  for (int round = 0; round < 3; ++round) {
    program.m_bShowRunValues = static_cast<std::uint8_t>(in.Byte() % 2);
    program.m_bSimulating = in.Byte() % 2;
    program.m_bHmiFieldEdit = in.Byte() % 2;
    program.m_nCursorCell = in.Small(-8, 80);
    program.m_afSimAnalog[static_cast<std::size_t>(in.Small(0, 7))] = static_cast<float>(in.Int()) / 100.0f;
    panel.RenderLcdHmiScreen(program, in.Small(-2, 40));
  }
  return 0;
}
