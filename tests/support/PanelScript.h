#ifndef QM_TESTS_SUPPORT_PANELSCRIPT_H
#define QM_TESTS_SUPPORT_PANELSCRIPT_H

#include "ManualClock.h"
#include "ManualTimerHost.h"

#include <core/ladder/LadderPanelEdits.h>
#include <core/model/LadderProgramExtras.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelKeyHost.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
class CLADProgram;
}

namespace qm::tests {

/// Calls press with the key index of each key a script names ("ESC Down*8
/// OK": DEL SEL ESC OK Up Down Left Right, "*n" n times); an unknown name
/// fails the test and ends the script.
void ForEachPanelKey(std::string_view keys, const std::function<void(int)>& press);

/**
 * @brief Drives a ladder program's simulated panel key by key: keys by name
 *        ("ESC Down*8 OK"), the LCD as text, the panel's timers ticked by hand,
 *        and what the keys asked of the window and the frame.
 *
 * It stands in for the view (PanelKeyHost) and, unless a test gives the
 * panel the frame's real actions, for the frame (PanelDeviceActions).
 */
class PanelScript final : private PanelKeyHost, private PanelDeviceActions {
public:
  explicit PanelScript(CLADProgram& program);
  PanelScript(const PanelScript&) = delete;
  PanelScript& operator=(const PanelScript&) = delete;

  /// Presses keys by name: DEL SEL ESC OK Up Down Left Right, "Down*8" eight
  /// times; an unknown name fails the test.
  void Press(std::string_view keys);
  /// Back to the main screen with ESC, then ESC, Down to the item's line and OK.
  void OpenItem(int item);
  /// The LCD window's line 0..3 as text (LcdChar per glyph).
  std::string Line(int line) const;
  std::array<std::string, 4> Window() const;
  /// A line of the whole glyph buffer as text.
  std::string BufferLine(int line) const;
  /// Fires a view timer of the panel (8, 16, 17, 18) when it runs.
  bool Tick(int timerId) { return timers.Tick(timerId); }
  /// The frame the device items talk to: the script's recorder, or another.
  void UseDeviceActions(PanelDeviceActions* actions);

  // What the keys asked for
  int repaints = 0;
  int cursorId = 0;
  int modified = 0;
  int editorBuffersCleared = 0;
  std::vector<int> messages;
  std::vector<std::string> deviceCalls;

  CLADProgram& program;
  ManualClock clock;
  ManualTimerHost timers;
  LadderPanel panel{clock};
  LadderPanelKeypad keypad;
  /// The editor's rows the panel's line edits move, as the view has them.
  std::unique_ptr<CursorMarks> marks = std::make_unique<CursorMarks>();
  LadderProgramExtras extras;
  LadderPanelEdits edits{*marks, [this] { return &extras; }};

private:
  // PanelKeyHost
  void Repaint() override { ++repaints; }
  void SetCursor(int id) override { cursorId = id; }
  void ShowMessage(int textId) override { messages.push_back(textId); }
  void SetModified() override { ++modified; }
  void ClearEditorBuffers() override { ++editorBuffersCleared; }
  PanelLadderEdits* LadderEdits() override { return &edits; }

  // PanelDeviceActions
  void OnWriteToSD() override { deviceCalls.emplace_back("WriteToSD"); }
  void OnReadFromSD() override { deviceCalls.emplace_back("ReadFromSD"); }
  void SendSDCommand(char command) override { deviceCalls.push_back(std::string("SD") + command); }
  void OnFormatSD() override { deviceCalls.emplace_back("FormatSD"); }
  void OnApiEnter() override { deviceCalls.emplace_back("ApiEnter"); }
  bool WriteNetAddress() override { return true; }
  bool WriteNetRole() override { return true; }
  void ShowMessage(const std::string& text) override { deviceCalls.push_back("Message " + text); }
  void OnRun() override { deviceCalls.emplace_back("Run"); }
  void OnStop() override { deviceCalls.emplace_back("Stop"); }
  void OnWrite() override { deviceCalls.emplace_back("Write"); }
  void OnRead() override { deviceCalls.emplace_back("Read"); }
  void ClearRelayProgram() override { deviceCalls.emplace_back("CL"); }
  bool WriteRelayClock() override {
    deviceCalls.emplace_back("BWR");
    return true;
  }
  /// The frame's timer 7 fires at once.
  void StartHmiDisplay(bool monitoring) override;
  bool WriteCoil(const std::string& operand, bool on) override {
    deviceCalls.push_back("CW " + operand + (on ? "1" : "0"));
    return coilWritten;
  }
  void TakeContactLayout(CProgramBase& /*program*/, bool fiveContact) override {
    deviceCalls.emplace_back(fiveContact ? "Layout5" : "Layout3");
  }

public:
  /// What the recorded "CW" answers.
  bool coilWritten = true;
};

}  // namespace qm::tests

#endif
