/*
 * Turns scripted key names into key presses on a simulated panel and reads the display back as
 * text. ForEachPanelKey parses a script, Press feeds each key to the keypad, and OpenItem builds
 * menu navigation on top of Press. The constructor wires the panel to the hand-ticked timers and
 * the recorder, then draws the main screen.
 */
#include "PanelScript.h"

#include "../core/panel/LcdText.h"

#include <core/model/CLADProgram.h>
#include <core/panel/PanelScreen.h>

#include <gtest/gtest.h>

#include <charconv>
#include <map>

namespace qm::tests {

namespace {

// The transparent std::less<> lets find take a string_view without building a string.
const std::map<std::string, PanelKey, std::less<>>& KeyNames() {
  static const std::map<std::string, PanelKey, std::less<>> names = {
      {"DEL", PanelKey::Del}, {"SEL", PanelKey::Sel},   {"ESC", PanelKey::Esc},     {"OK", PanelKey::Ok},
      {"Up", PanelKey::Up},   {"Down", PanelKey::Down}, {"Left", PanelKey::Left}, {"Right", PanelKey::Right}};
  return names;
}

}  // namespace

PanelScript::PanelScript(CLADProgram& p)
    : program(p), keypad([this] { return &program; }, panel, static_cast<PanelKeyHost&>(*this)) {
  clock.now = {2026, 12, 14, 9, 41, 7, 1};
  panel.SetTimerHost(&timers);
  timers.SetTickHandler([this](int id) { panel.OnTimer(program, id); });
  panel.SetDeviceActions(static_cast<PanelDeviceActions*>(this));
  program.m_nPanelMode = 1;
  panel.RenderLcdMainScreen(program);
}

void PanelScript::StartHmiDisplay(bool monitoring) {
  deviceCalls.emplace_back(monitoring ? "HmiStart monitoring" : "HmiStart");
  program.m_bHmiEditMode = 1;
  panel.ShowNextHmiPage(program, 1, 1);
  program.m_nPanelSubState = 0;
}

void PanelScript::UseDeviceActions(PanelDeviceActions* actions) {
  // Null puts the script's own recorder back.
  panel.SetDeviceActions(actions != nullptr ? actions : static_cast<PanelDeviceActions*>(this));
}

void ForEachPanelKey(std::string_view keys, const std::function<void(int)>& press) {
  while (!keys.empty()) {
    const std::size_t space = keys.find(' ');
    std::string_view word = keys.substr(0, space);
    keys = space == std::string_view::npos ? std::string_view{} : keys.substr(space + 1);
    if (word.empty()) continue;
    int count = 1;
    if (const std::size_t star = word.find('*'); star != std::string_view::npos) {
      // "Down*8" gives count 8; with no digits after the star, from_chars leaves count at 1.
      std::from_chars(word.data() + star + 1, word.data() + word.size(), count);
      word = word.substr(0, star);
    }
    const auto it = KeyNames().find(word);
    // Keys named before the unknown word have already been pressed by now.
    if (it == KeyNames().end()) {
      ADD_FAILURE() << "no panel key " << word;
      return;
    }
    for (int i = 0; i < count; ++i) press(static_cast<int>(it->second));
  }
}

void PanelScript::Press(std::string_view keys) {
  ForEachPanelKey(keys, [this](int key) { keypad.PressKey(key); });
}

void PanelScript::OpenItem(int item) {
  // The limit of 8 ends the loop even if the level never reaches 1. Items count from 1: item 3
  // takes two Downs.
  for (int i = 0; i < 8 && program.m_nPanelLevel != 1; ++i) Press("ESC");
  Press("ESC");
  for (int i = 1; i < item; ++i) Press("Down");
  Press("OK");
}

std::array<std::string, 4> PanelScript::Window() const {
  // topLine makes the window follow the panel's scrolling, while BufferLine takes the line as an
  // absolute buffer row.
  return LcdLines(panel.m_lcdCells, MapPanelScreen(panel.StateView(program)).topLine);
}

std::string PanelScript::Line(int line) const { return Window().at(static_cast<std::size_t>(line)); }

std::string PanelScript::BufferLine(int line) const {
  std::string text;
  for (int column = 0; column < 16; ++column) text += LcdChar(panel.m_lcdCells.At(line, column));
  return text;
}

}  // namespace qm::tests
