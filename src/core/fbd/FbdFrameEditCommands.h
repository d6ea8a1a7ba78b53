#ifndef QM_CORE_FBD_FBDFRAMEEDITCOMMANDS_H
#define QM_CORE_FBD_FBDFRAMEEDITCOMMANDS_H

#include <optional>
#include <string>

namespace qm {

class CFBDProgram;
class FbdCopyBuffer;
class FbdEditController;
struct FbdCommandUi;

/// Command ids of the FBD frame's edit and tool commands.
namespace fbdframecmd {
inline constexpr int kAlignAuto = 32805;
inline constexpr int kAlignTop = 32808;
inline constexpr int kAlignBottom = 32809;
inline constexpr int kAlignLeft = 32810;
inline constexpr int kAlignRight = 32811;
inline constexpr int kClearComments = 32813;
inline constexpr int kAnalogSet = 33054;
inline constexpr int kHmiText = 32829;
inline constexpr int kSymbol = 32825;
inline constexpr int kIoDisplaySet = 32897;
inline constexpr int kParameterList = 32831;
inline constexpr int kEnterPanel = 32777;
inline constexpr int kLeavePanel = 32828;
}  // namespace fbdframecmd

/**
 * @brief What the FBD frame's edit commands ask of the window: the modified
 *        mark, repainting, a message. Harmless defaults.
 */
class FbdFrameCommandHost {
public:
  FbdFrameCommandHost() = default;
  FbdFrameCommandHost(const FbdFrameCommandHost&) = delete;
  FbdFrameCommandHost& operator=(const FbdFrameCommandHost&) = delete;
  virtual ~FbdFrameCommandHost() = default;

  virtual void SetDocumentModified() {}
  virtual void Repaint() {}
  virtual void ShowMessage(const std::string& /*text*/) {}
  virtual bool AskYesNo(const std::string& /*text*/) { return false; }
  /// Opens the window of a tool command (symbol grid, parameter list); false
  /// where there is none.
  virtual bool OpenToolWindow(int /*id*/) { return false; }
  /// Runs the modal window of a tool command (the HMI/Text editor): whether it
  /// ended with OK; none where there is no such window.
  virtual std::optional<bool> RunModalTool(int /*id*/) { return std::nullopt; }
};

/**
 * @brief The FBD frame's edit and tool commands on the program of its view:
 *        Undo, Redo, Cut, Copy and Paste through the process's copy buffer,
 *        the four alignments, the automatic arrangement and Clear Comments,
 *        with the enable rules of these and of the tool commands that open
 *        other windows (analog set, HMI/Text, symbol, I/O display, parameter
 *        list).
 *
 * Every command fetches the program of the view afresh; a command that
 * changed the diagram pushes one undo entry and marks the document modified.
 */
class FbdFrameEditCommands final {
public:
  /// A block counts this wide and high for the page limits.
  static constexpr int kBlockExtent = 52;

  FbdFrameEditCommands(FbdEditController& view, FbdCopyBuffer& buffer, FbdFrameCommandHost& host);
  FbdFrameEditCommands(const FbdFrameEditCommands&) = delete;
  FbdFrameEditCommands& operator=(const FbdFrameEditCommands&) = delete;

  /// The rule of a command of this class; none for another command.
  std::optional<FbdCommandUi> Update(int id) const;
  /// Runs a command of this class; false for another one.
  bool Execute(int id);
  /// The view's editing the commands act on.
  FbdEditController& View() noexcept { return m_view; }

  // Commands
  bool Undo();
  bool Redo();
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnAlignTop() { AlignLow(true); }
  void OnAlignLeft() { AlignLow(false); }
  void OnAlignBottom() { AlignHigh(true); }
  void OnAlignRight() { AlignHigh(false); }
  void OnAlignAuto();
  void OnClearComments();

  /// The view's page size (the cell of the page grid), in diagram units.
  static int PageWidth() noexcept;
  static int PageHeight() noexcept;

private:
  CFBDProgram* Program() const;
  bool AlignEnabled() const;
  /// Top (vertical) or left: every selected item to the smallest coordinate.
  void AlignLow(bool vertical);
  /// Bottom or right: every selected item to the largest coordinate, kept
  /// within the page grid.
  void AlignHigh(bool vertical);
  /// Moves selected items along one axis; true when any moved.
  bool MoveSelected(CFBDProgram& program, bool vertical, int target, bool bounded);
  void Changed(CFBDProgram& program);

  FbdEditController& m_view;
  FbdCopyBuffer& m_buffer;
  FbdFrameCommandHost& m_host;
};

}  // namespace qm

#endif
