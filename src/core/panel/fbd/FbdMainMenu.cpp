/*
 * Holds the main menu of the FBD view as one table and turns it into LCD text. FbdMenuLabel picks
 * a table column from the run state and generation, and BuildFbdMainMenuScreen collects its answer
 * for every line before drawing the list. The confirmation screens and the single-row writers
 * bypass the table and name their labels directly. Nothing here keeps state: the caller passes the
 * buffer and the language on each call.
 */
#include "FbdMainMenu.h"

#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdMainMenu.h>

namespace qm {

namespace {

using L = LcdLabel;
// The enum's Count serves as the blank mark. FbdMenuLastLine tests for it, so a line without an
// item must hold this value.
constexpr L kBlank = L::Count;
constexpr int kMenuColumn = 1;

// The running list is the same for both generations: ten lines.
// clang-format off
constexpr std::array<FbdMenuRow, kFbdMenuLines> kRows = {{
    // older, stopped      current, stopped      running
    {L::FbdProgram,       L::FbdProgram,       L::FbdProgram},
    {L::Parameter,        L::Parameter,        L::Parameter},
    {L::FbdRun,           L::FbdRun,           L::RunStopRunning},
    {L::DataRegister,     L::DataRegister,     L::DataRegister},
    {L::FbdClearProgram,  L::FbdClearProgram,  L::FbdPlcToSd},
    {L::Write,            L::FbdPlcToSd,       L::SetClock},
    {L::Read,             L::FbdSdToPlc,       L::Password},
    {L::SystemSet,        L::SystemSet,        L::Language},
    {L::SetClock,         L::SetClock,         L::OutputRecord},
    {L::AnalogSet,        L::AnalogSet,        L::NetIoStatus},
    {L::Password,         L::Password,         kBlank},
    {L::Language,         L::Language,         kBlank},
    {L::Initial,          L::Initial,          kBlank},
    {kBlank,              L::OutputRecord,     kBlank},
    {kBlank,              L::FormatCard,       kBlank},
    {kBlank,              L::NetConfig,        kBlank},
    {kBlank,              L::NetIoSet,         kBlank},
    {kBlank,              L::ModbusSet,        kBlank},
    {kBlank,              L::SmtpData,         kBlank},
}};
// clang-format on

constexpr int kYesLine = 2;
constexpr int kNoLine = 3;
constexpr int kCardLines = 12;   ///< cells 0..191
constexpr int kClearLines = 13;  ///< cells 0..207

void DrawConfirmation(LcdBuffer& lcd, LcdLabel title, int language, int lines) {
  lcd.ClearLines(0, lines);
  DrawMenuItem(lcd, title, language, 0, 0);
  WriteYesNoLabels(lcd, language);
}

}  // namespace

const std::array<FbdMenuRow, kFbdMenuLines>& FbdMenuRows() noexcept { return kRows; }

LcdLabel FbdMenuLabel(int line, bool currentGeneration, bool running) noexcept {
  // The range test precedes the cast to size_t, which would turn a negative line into a huge
  // index.
  if (line < 0 || line >= kFbdMenuLines) return kBlank;
  const FbdMenuRow& row = kRows[static_cast<std::size_t>(line)];
  // The run state is tested first, so the generation makes no difference while running.
  if (running) return row.running;
  return currentGeneration ? row.currentStopped : row.olderStopped;
}

// Scans to the end and keeps the highest filled line, so a gap inside the running list would not
// cut it short. With this table the result is 9 while running and 18 while stopped.
int FbdMenuLastLine(bool running) noexcept {
  if (!running) return kFbdMenuLines - 1;
  int last = 0;
  for (int line = 0; line < kFbdMenuLines; ++line) {
    if (kRows[static_cast<std::size_t>(line)].running != kBlank) last = line;
  }
  return last;
}

void BuildFbdMainMenuScreen(LcdBuffer& lcd, bool currentGeneration, bool running, int language) {
  std::array<LcdLabel, kFbdMenuLines> lines{};
  for (int line = 0; line < kFbdMenuLines; ++line) {
    lines[static_cast<std::size_t>(line)] = FbdMenuLabel(line, currentGeneration, running);
  }
  lcd.Clear();
  DrawMenuLines(lcd, lines, language);
}

void WriteYesNoLabels(LcdBuffer& lcd, int language) {
  // With 16 cells to a line, yes starts at 2 * 16 + 1 = 33 and no at 3 * 16 + 1 = 49.
  WriteLcdLabel(lcd, L::Yes, language, kYesLine * LcdBuffer::kLineCells + kMenuColumn);
  WriteLcdLabel(lcd, L::No, language, kNoLine * LcdBuffer::kLineCells + kMenuColumn);
}

void ConfirmPlcToSd(LcdBuffer& lcd, int language) { DrawConfirmation(lcd, L::FbdPlcToSd, language, kCardLines); }
void ConfirmSdToPlc(LcdBuffer& lcd, int language) { DrawConfirmation(lcd, L::FbdSdToPlc, language, kCardLines); }
void ConfirmClearProgram(LcdBuffer& lcd, int language) {
  DrawConfirmation(lcd, L::FbdClearProgram, language, kClearLines);
}

void DrawMenuItemFbdProgram(LcdBuffer& lcd, int language) { DrawMenuItem(lcd, L::FbdProgram, language, 0, kMenuColumn); }

void DrawMenuItemParameter(LcdBuffer& lcd, int language, int line) {
  DrawMenuItem(lcd, L::Parameter, language, line, kMenuColumn);
}

void DrawMenuItemDataRegister(LcdBuffer& lcd, int language, int line) {
  DrawMenuItem(lcd, L::DataRegister, language, line, kMenuColumn);
}

void DrawMenuItemClearProgram(LcdBuffer& lcd, int language, int line, int column) {
  DrawMenuItem(lcd, L::FbdClearProgram, language, line, column);
}

void DrawMenuItemPassword(LcdBuffer& lcd, int language, int line, int column) {
  DrawMenuItem(lcd, L::Password, language, line, column);
}

}  // namespace qm
