// Fuzz target of the panel's PARAMETER, block value and data register
// screens: any parameter records, run-time values and screen cells are drawn
// through every kind, number and page. Nothing may read or write outside the
// tables, the run-time records or the LCD buffer.

#include "PanelFuzzInput.h"

#include <core/model/CLADProgram.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/ladder/LcdDataRegisterScreen.h>
#include <core/panel/ladder/LcdLiveBlockValues.h>
#include <core/panel/ladder/LcdParameterScreen.h>
#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

using qm::fuzz::CyclingInput;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  static qm::CLADProgram program(kCatalogue);
  CyclingInput in({data, size});
  const std::uint8_t flags = in.Byte();
  program.m_bSimulating = flags & 1;
  program.m_nLcdLanguage = (flags >> 1) & 0x0F;
  qm::fuzz::FillPanelTables(program, in);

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
