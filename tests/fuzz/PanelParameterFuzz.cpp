// Fuzz target of the panel's PARAMETER, block value and data register
// screens: any parameter records, run-time values and screen cells are drawn
// through every kind, number and page. Nothing may read or write outside the
// tables, the run-time records or the LCD buffer.

#include <core/model/CLADProgram.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdDataRegisterScreen.h>
#include <core/panel/LcdLiveBlockValues.h>
#include <core/panel/LcdParameterScreen.h>
#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

/// The input read front to back and over again, each round shifted, so that a
/// short input fills every table; 0 for an empty input.
class Input {
public:
  explicit Input(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}
  std::uint8_t Byte() noexcept {
    if (mBytes.empty()) return 0;
    const std::size_t round = mAt / mBytes.size();
    return static_cast<std::uint8_t>(mBytes[mAt++ % mBytes.size()] + round * 7);
  }
  int Int() noexcept {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return static_cast<int>(v);
  }

private:
  std::span<const std::uint8_t> mBytes;
  std::size_t mAt = 0;
};

template <class Table>
void Fill(Table& table, Input& in) {
  for (auto& b : table.bytes) b = in.Byte();
}

template <class Records>
void FillValues(Records& records, Input& in) {
  for (auto& record : records) {
    for (auto& v : record) v = in.Int();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  static qm::CLADProgram program(kCatalogue);
  Input in({data, size});
  const std::uint8_t flags = in.Byte();
  program.m_bSimulating = flags & 1;
  program.m_nLcdLanguage = (flags >> 1) & 0x0F;
  Fill(program.m_timerParams, in);
  Fill(program.m_counterParams, in);
  Fill(program.m_rtcParams, in);
  Fill(program.m_compareParams, in);
  Fill(program.m_asParams, in);
  Fill(program.m_mdParams, in);
  Fill(program.m_pidParams, in);
  Fill(program.m_mxParams, in);
  Fill(program.m_arParams, in);
  Fill(program.m_muParams, in);
  Fill(program.m_drParams, in);
  auto& run = program.m_runState;
  FillValues(run.aTimers, in);
  FillValues(run.aCounters, in);
  FillValues(run.aComparators, in);
  FillValues(run.aAS, in);
  FillValues(run.aMD, in);
  FillValues(run.aPI, in);
  FillValues(run.aMX, in);
  FillValues(run.aAR, in);
  FillValues(program.m_dataRegisterValues, in);

  static qm::LcdBuffer lcd;
  for (int cell = 0; cell < 128; ++cell) lcd.Set(cell, in.Byte() * 4 + (in.Byte() & 3));
  const qm::LocalDateTime now{2000 + in.Byte(), in.Byte(), in.Byte(), in.Byte(), in.Byte(), in.Byte(),
                              static_cast<int>(in.Byte()) - 128};
  const char letters[] = {'T', 'C', 'R', 'G', 'S', 'D', 'I', 'X', 'U', 'P', 'H'};
  for (const char letter : letters) {
    for (const char prefix : {' ', 'A', 'M'}) {
      const int number = static_cast<int>(in.Byte()) - 8;
      for (int page = 0; page < 2; ++page) qm::RenderRunParameterScreen(lcd, program, now, prefix, letter, number);
    }
  }
  const int base = (in.Byte() % 64) * 16;
  for (const int type : {22, 24, static_cast<int>(in.Byte())}) {
    qm::RenderLcdLiveBlockValues(lcd, program, base, type);
    qm::RefreshLcdLiveBlockValues(lcd, program, base, type);
  }
  qm::RenderDataRegisterScreen(lcd, program);
  qm::RenderDrLiveValues(lcd, program, static_cast<int>(in.Byte()) * 2 - 100);
  return 0;
}
