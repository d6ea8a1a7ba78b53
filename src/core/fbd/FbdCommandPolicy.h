#ifndef QM_CORE_FBD_FBDCOMMANDPOLICY_H
#define QM_CORE_FBD_FBDCOMMANDPOLICY_H

#include <core/model/CSymbolTable.h>

#include <array>
#include <optional>
#include <span>

namespace qm {

class CFBDProgram;

/// Command ids of the FBD view.
namespace fbdcmd {
inline constexpr int kArrow = 32868;
inline constexpr int kWire = 32869;
inline constexpr int kIoPalette = 32870;
inline constexpr int kLogicPalette = 32871;
inline constexpr int kFunctionPalette = 32872;
inline constexpr int kBranchPoint = 32873;
inline constexpr int kDeleteTool = 32874;
inline constexpr int kNote = 32875;
inline constexpr int kAllPalettes = 33069;
inline constexpr int kDelete = 32779;
inline constexpr int kSelectAll = 57642;
inline constexpr int kFind = 57636;
inline constexpr int kPageFormat = 32918;
inline constexpr int kZoomOut = 32839;
inline constexpr int kZoomIn = 32840;
inline constexpr int kZoomBack = 32917;
inline constexpr int kProperties = 32902;
inline constexpr int kMonitor = 32841;
inline constexpr int kSimulator = 32806;
inline constexpr int kRun = 32843;
inline constexpr int kStop = 32842;
inline constexpr int kQuit = 32851;
inline constexpr int kPause = 32861;
inline constexpr int kStopSimulation = 32863;
inline constexpr int kInputTool = 32772;
inline constexpr int kAndTool = 32888;
inline constexpr int kTimerTool = 32901;
inline constexpr int kMoveTool = 32816;
inline constexpr int kCvTool = 32815;
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
/// The view's Paste: the copy buffer at the last right click.
inline constexpr int kPasteHere = 32916;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
}  // namespace fbdcmd

/// One item of a context menu: its command (0 a separator) and its texts.
struct FbdMenuItem {
  int command = 0;
  const char* english = nullptr;
  const char* chinese = nullptr;
};

/// One block tool: its command, palette (0 none, 1 I/O, 2 logic, 3 function),
/// block type, the symbol-table family that must offer it (-1: none needed) and
/// the further conditions.
struct FbdToolRule {
  int command = 0;
  int palette = 0;
  int type = 0;
  int family = -1;
  bool fbRoom = false;       ///< fewer than 500 function blocks
  bool belowGen2 = false;    ///< generation code 0 or 1
  bool qm3 = false;          ///< the QM3 family
};

/// The program and view state the rules read.
struct FbdCommandInputs {
  /// Per family, V included, the numbers the model still has free.
  std::array<int, CSymbolTable::kFamilyCount> counts{};
  int functionBlocks = 0;
  int memoryUse = 0;  ///< program memory in use, bytes
  int generation = 0;
  bool monitoring = false;
  bool simulating = false;
  bool paused = false;
  bool panelMode = false;
  bool linked = false;
  float zoom = 1.0f;
  int linkCount = 0;
  int tool = 0;
  bool allPalettes = false;
  bool hasSelection = false;
  std::array<bool, 3> paletteShown{};    ///< the frame's flags (I/O, logic, function)
  std::array<bool, 3> paletteVisible{};  ///< the palette windows
  /// The main frame's active program: present, monitoring, reading, writing, simulating.
  bool activeProgram = true;
  bool activeMonitoring = false;
  bool activeBusy = false;
  bool activeSimulating = false;
  bool hasSelectedBlock = false;
  int selectedBlocks = 0;
  bool pasteReady = false;  ///< the copy buffer holds something
  bool canUndo = false;
  bool canRedo = false;

  /// The inputs of a program (the view's own state is set by the caller).
  static FbdCommandInputs Of(const CFBDProgram& program);
};

/// Whether a command is enabled and ticked.
struct FbdCommandUi {
  bool enabled = false;
  bool checked = false;
  friend bool operator==(const FbdCommandUi&, const FbdCommandUi&) = default;
};

/**
 * @brief The enable and tick rules of the FBD view's commands in one table:
 *        the block tools by model counts, function-block room and generation,
 *        the special tools, palettes, zoom, editing and operation commands.
 */
class FbdCommandPolicy final {
public:
  FbdCommandPolicy() = delete;

  static constexpr int kFunctionBlockLimit = 500;
  static constexpr float kZoomOutFloor = 0.2402f;
  static constexpr float kZoomInCeiling = 4.16f;

  /// The rule of a command; none for a command the view does not own.
  static std::optional<FbdCommandUi> Update(int command, const FbdCommandInputs& in);
  static std::span<const FbdToolRule> ToolRules() noexcept;
  /// The block tool of a command; none for any other command.
  static const FbdToolRule* ToolRule(int command) noexcept;
  static const FbdToolRule* ToolRuleOfType(int type) noexcept;
  /// The command ids of a tool bar (FbdFrameHost::Bar) in button order; 0 is a separator.
  static std::span<const int> ToolBarButtons(int bar) noexcept;
  /// The resource number of a tool bar: 133, 145, 143, 144.
  static int ToolBarResource(int bar) noexcept;

  // Context menus
  static constexpr int kSelectionMenu = 185;  ///< a right click on a block or note
  static constexpr int kDiagramMenu = 183;    ///< a right click anywhere else
  /// The items of a context menu, in order; empty for another id.
  static std::span<const FbdMenuItem> ContextMenu(int menu) noexcept;
  /// Whether an item of a context menu is enabled: the diagram menu's Paste,
  /// Undo, Redo and Properties follow the state, every other item is enabled.
  static bool ContextItemEnabled(int menu, int command, const FbdCommandInputs& in) noexcept;
};

}  // namespace qm

#endif
