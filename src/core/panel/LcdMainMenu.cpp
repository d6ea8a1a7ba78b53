/*
 * Chooses one of four fixed main menu lists by generation and run state and draws it as labels on
 * consecutive LCD lines. A label's index in its list is its line on the screen, so moving an entry
 * also changes which label a caller finds for a given line.
 */
#include "LcdMainMenu.h"

#include "LcdBuffer.h"

#include <array>

namespace qm {

namespace {

using L = LcdLabel;

// The items every menu starts with; the rest follow by generation and run state.
// clang-format off
constexpr std::array kCurrentStop = {
    L::Ladder, L::FunBlock, L::Parameter, L::RunStopStopped, L::DataRegister, L::ClearProgram,
    L::PlcToSd, L::SdToPlc, L::SystemSet, L::SetClock, L::AnalogSet, L::Password, L::Language,
    L::Initial, L::OutputRecord, L::FormatCard, L::NetConfig, L::NetIoSet, L::ModbusSet, L::SmtpData};
constexpr std::array kPreviousStop = {
    L::Ladder, L::FunBlock, L::Parameter, L::RunStopStopped, L::DataRegister, L::ClearProgram,
    L::Write, L::Read, L::SystemSet, L::SetClock, L::AnalogSet, L::Password, L::Language, L::Initial};
constexpr std::array kCurrentRun = {
    L::Ladder, L::FunBlock, L::Parameter, L::RunStopRunning, L::DataRegister, L::PlcToSd,
    L::SetClock, L::Password, L::Language, L::NetIoStatus};
constexpr std::array kPreviousRun = {
    L::Ladder, L::FunBlock, L::Parameter, L::RunStopRunning, L::DataRegister, L::Write,
    L::SetClock, L::Password, L::Language};
// clang-format on

constexpr int kMenuColumn = 1;

}  // namespace

// The lists differ in length and therefore in type, so both branches are converted to a span. The
// spans refer to static arrays and do not expire.
std::span<const LcdLabel> MainMenuLines(bool currentGeneration, bool running) noexcept {
  if (running) return currentGeneration ? std::span<const LcdLabel>(kCurrentRun) : std::span<const LcdLabel>(kPreviousRun);
  return currentGeneration ? std::span<const LcdLabel>(kCurrentStop) : std::span<const LcdLabel>(kPreviousStop);
}

int MainMenuLastLine(bool currentGeneration, bool running) noexcept {
  return static_cast<int>(MainMenuLines(currentGeneration, running).size()) - 1;
}

void BuildMainMenuScreen(LcdBuffer& lcd, bool currentGeneration, bool running, int language) {
  // Labels write only their own cells, so without clearing, a shorter one would leave the tail of
  // older text.
  lcd.Clear();
  DrawMenuLines(lcd, MainMenuLines(currentGeneration, running), language);
}

void DrawMenuLines(LcdBuffer& lcd, std::span<const LcdLabel> lines, int language) {
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (lines[line] != LcdLabel::Count) DrawMenuItem(lcd, lines[line], language, static_cast<int>(line), kMenuColumn);
  }
}

void DrawMenuItem(LcdBuffer& lcd, LcdLabel label, int language, int line, int column) {
  WriteLcdLabel(lcd, label, language, line * LcdBuffer::kLineCells + column);
}

}  // namespace qm
