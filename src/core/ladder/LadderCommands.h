#ifndef QM_CORE_LADDER_LADDERCOMMANDS_H
#define QM_CORE_LADDER_LADDERCOMMANDS_H

// Command ids of the ladder view, the tools they arm, the editing tools that
// are no elements, and the rules that enable the commands.

#include <optional>
#include <span>

namespace qm {

class CLADProgram;

/// Editing tools that are no element (element tools use the element type code).
namespace LadderTool {
inline constexpr int None = 0;
inline constexpr int AfterKey = -1;  ///< no tool, after a keyboard edit
inline constexpr int HLine = 15;
inline constexpr int VLink = 16;
inline constexpr int Delete = 17;
inline constexpr int Insert = 18;
inline constexpr int Comment = 19;
inline constexpr int NewLineAfter = 33;
}  // namespace LadderTool

/// Command ids of the ladder view that are no tool command.
namespace LadderCmd {
inline constexpr int DeleteRows = 32798;
inline constexpr int Cut = 32823;
inline constexpr int Copy = 32820;
inline constexpr int Paste = 32819;
inline constexpr int MarkStart = 32822;
inline constexpr int MarkEnd = 32821;
inline constexpr int Hex = 32886;
inline constexpr int PrintTitle = 32845;
inline constexpr int NqOutputSet = 32805;
inline constexpr int AnalogOutputSet = 32872;
inline constexpr int DataRegisterSet = 32870;
inline constexpr int Monitor = 32841;
inline constexpr int Simulator = 32806;
inline constexpr int Run = 32843;
inline constexpr int Stop = 32842;
inline constexpr int Quit = 32851;
inline constexpr int Pause = 32861;
inline constexpr int Power = 32863;
inline constexpr int Print = 34003;
}  // namespace LadderCmd

/// The state a command's button or menu item shows.
struct LadderCommandState {
  bool enabled = true;
  bool checked = false;
  friend bool operator==(const LadderCommandState&, const LadderCommandState&) = default;
};

/// The tool a tool command arms; none for other ids (the delete command 32798
/// is no tool command: it deletes the marked rows or arms tool 17).
std::optional<int> ToolOfCommand(int commandId) noexcept;

/// The enabling rule of a tool command (32798 included) for a program (none:
/// only the D tool is disabled); none for ids that are no tool command.
std::optional<LadderCommandState> ToolCommandState(int commandId, const CLADProgram* program) noexcept;

/// A button of the ladder frame's tool bars: a tool command and its caption;
/// command 0 is a separator.
struct ToolBarButton {
  int command;
  const char* caption;
};
/// The buttons of tool bar 0, 1 or 2 of the ladder frame, in order; none for
/// another bar. Bar 0 holds the contacts, bar 1 the coils, bar 2 the function
/// elements and the line, link, delete, insert and comment tools.
std::span<const ToolBarButton> ToolBarButtons(int bar) noexcept;

/// Whether the program is monitored or simulated, which takes every edit away.
bool IsProgramRunning(const CLADProgram& program) noexcept;

/// Whether the program's relay has the element a tool places (J, K, F, LG, MV
/// and CV the current generation only; P, L and MU by the model); true for the
/// line and row tools.
bool OffersTool(const CLADProgram& program, int tool) noexcept;

/// The letter of an element tool in the contact editor's preset ("X01-"); 0
/// for a tool without one.
char ContactToolLetter(int tool) noexcept;

/// Element tools that place a contact in the given layout.
bool IsContactTool(int tool, bool fiveContact) noexcept;
/// Element tools that place a coil in the given layout.
bool IsCoilTool(int tool, bool fiveContact) noexcept;

/// The cursor of an armed tool over a cell it acts on, and where it cannot act.
struct ToolCursors {
  int active = 0;
  int inactive = 0;
};
ToolCursors CursorsOfTool(int tool) noexcept;

}  // namespace qm

#endif
