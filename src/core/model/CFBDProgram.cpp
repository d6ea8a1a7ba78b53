#include "CFBDProgram.h"

#include <algorithm>
#include <span>

namespace qm {

CFBDProgram::CFBDProgram() : CProgramBase() { Construct(); }

CFBDProgram::CFBDProgram(std::string catalogueFolder)
  : CProgramBase(std::move(catalogueFolder)) {
  Construct();
}

CFBDProgram::~CFBDProgram() = default;

void CFBDProgram::Construct() {
  m_nProgramKind = 1;
  m_bMonitoring = 0;
  m_bSimulating = 0;
  m_elemStates = {};
  for (UserGlyph& glyph : m_aUserGlyphs) glyph.fill(0);
  // HMI/Text pages show their characters through it from the start.
  BuildLcdGlyphMap(m_anCharGlyph, m_nLanguageVariant);
  // The first undo entry: the empty program on its one-page grid.
  RecordUndoEntry();
}

bool CFBDProgram::IsFunctionBlockType(int type) noexcept {
  // The value conversion block (66) is no function block: the relay counts it
  // apart, by its own pool.
  return type == 16 || type == 17 || (type >= 20 && type <= 31) || type == 39 ||
         (type >= 50 && type <= 54) || (type >= 57 && type <= 59) || type == 64 || type == 65;
}

int CFBDProgram::CountFunctionBlocks() const noexcept {
  return static_cast<int>(std::count_if(m_Blocks.m_aItems.begin(), m_Blocks.m_aItems.end(),
                                        [](const auto& block) {
                                          return IsFunctionBlockType(block->m_nType);
                                        }));
}

int* CFBDProgram::LiveValueOf(const CItemBase& block) noexcept {
  return const_cast<int*>(static_cast<const CFBDProgram&>(*this).LiveValueOf(block));
}

const int* CFBDProgram::LiveValueOf(const CItemBase& block) const noexcept {
  std::span<const int> table;
  switch (block.m_nType) {
    case 37: table = m_anAtValue; break;
    case 38: table = m_anAqValue; break;
    case 63: table = m_anNqValue; break;
    default: return nullptr;
  }
  // NQ0A..NQ0F are channels 10..15: the number is hex, as every operand's.
  const int n = block.ChannelNumber();
  return n >= 1 && n <= static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(n - 1)] : nullptr;
}

void CFBDProgram::SetAtTenths(int channel, int tenths) noexcept {
  constexpr int kFirstFahrenheitRegister = 0xCA;  // DRCA..DRCD
  if (channel < 0 || channel >= kAtChannels) return;
  m_anAtValue[static_cast<std::size_t>(channel)] = tenths;
  const double fahrenheit = tenths * 9.0 / 5.0 + 320.0;
  const int rounded = static_cast<int>(fahrenheit < 0.0 ? fahrenheit - 0.5 : fahrenheit + 0.5);
  m_elemStates.anDR[static_cast<std::size_t>(kFirstFahrenheitRegister - 1 + channel)] =
      m_nDrSigned != 0 ? rounded : std::max(rounded, 0);
}

void CFBDProgram::SaveToFile(Archive::Writer& ar) { FbdProgramBody::Write(*this, ar); }

FbdBodyResult CFBDProgram::LoadFromFile(Archive::Reader& ar) {
  FbdBodyResult result = FbdProgramBody::Read(*this, ar);
  if (result.ok()) {
    // The loaded blocks hold their numbers: later numbering must not hand them out again.
    RebuildNumberPools();
    // Undo must never step back to the empty program the body was read into.
    ResetUndoHistory();
  }
  return result;
}

}  // namespace qm
