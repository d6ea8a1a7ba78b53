#include "LcdDataRegisterScreen.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamText.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

constexpr int kRegisters = 240;
constexpr int kValueColumn = 5;
constexpr int kWindowLines = 4;

/// The parameter text as the list shows it: a sign cell then five digits (six
/// from 100000 on), or a blank and an operand name.
std::string ListedValue(std::string t) {
  if (t.empty()) return t;
  if (t[0] == '0') {
    t[0] = ' ';
  } else if (t[0] == '-') {
    // The sixth digit's place is a 0 below 100000; a hand-made larger magnitude keeps its digit.
    if (t.size() > 1 && t[1] == '0') t.erase(1, 1);
  } else {
    t.insert(t.begin(), ' ');
  }
  return t;
}

}  // namespace

void RenderDataRegisterScreen(LcdBuffer& lcd, const CLADProgram& program) {
  lcd.Clear();
  for (int i = 0; i < kRegisters; ++i) {
    LcdFieldWriter line(lcd, 16 * i);
    char name[8];
    std::snprintf(name, sizeof name, "DR%.2X", i + 1);
    line.Text(0, name, 4);
    line.Glyph(4, PanelGlyph::kEquals);
    const auto record = program.m_drParams.Record(i + 1);
    const std::array<std::uint8_t, 3> code = {record[1], record[2], record[3]};
    const std::string t = ListedValue(FormatParamText(ParamBytes(code), 6, kParamNewer));
    line.Text(kValueColumn, t, t.size());
  }
}

void RenderDrLiveValues(LcdBuffer& lcd, const CLADProgram& program, int topLine) {
  if (program.m_bSimulating == 0 && program.m_bMonitoring.load() == 0) return;
  // The keys keep the window within the list; a top beyond it shows the last four.
  const int top = std::clamp(topLine, 0, kRegisters - kWindowLines);
  // The line whose value the keys are editing keeps the digits typed until OK or ESC.
  const int editedLine = program.m_nPanelSubState == kRegisterValueEdit ? program.m_nCursorCell / 16 : -1;
  for (int k = 0; k < kWindowLines; ++k) {
    const int record = top + k;
    if (record >= kRegisters) break;
    if (record == editedLine) continue;
    const long long value = ClampToDigits(program.m_dataRegisterValues[static_cast<std::size_t>(record)][0], 5);
    std::string t = DecimalText(value, 5);
    if (t.size() < 6) t.insert(t.begin(), ' ');
    LcdFieldWriter(lcd, 16 * record).Text(kValueColumn, t, 6);
  }
}

}  // namespace qm
