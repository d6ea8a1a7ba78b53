#ifndef QM_CORE_APP_SHELLCOMMANDIDS_H
#define QM_CORE_APP_SHELLCOMMANDIDS_H

namespace qm::cmd {

// Command ids of the main frame's project, station and help commands; menus,
// toolbars and tests route by them.
inline constexpr int kNewProject = 32771;
inline constexpr int kOpenProject = 32807;
inline constexpr int kFileOpen = 57601;
inline constexpr int kSaveKeepModified = 57603;
inline constexpr int kSave = 32898;
inline constexpr int kSaveAs = 57604;
inline constexpr int kCloseProject = 32900;
inline constexpr int kNewStation = 32979;
inline constexpr int kDeleteStation = 32899;
inline constexpr int kImportProgram = 32909;
inline constexpr int kExportProgram = 32834;
inline constexpr int kPrintAll = 57607;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kHelp = 32817;
inline constexpr int kSelectModel = 32812;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;

// Device, transfer and simulation commands forwarded to the program's frame.
inline constexpr int kLink = 32774;
inline constexpr int kRead = 32775;
inline constexpr int kWrite = 32781;
inline constexpr int kSimulator = 32827;
inline constexpr int kMonitor = 32841;
inline constexpr int kStop = 32842;
inline constexpr int kRun = 32843;
inline constexpr int kModuleToSd = 32785;
inline constexpr int kSdToModule = 32844;
inline constexpr int kSdFormat = 32910;
inline constexpr int kModuleReadSd = 32919;
inline constexpr int kPause = 33056;
inline constexpr int kQuit = 32837;
inline constexpr int kPasswordSet = 32848;
inline constexpr int kWebPassword = 32903;
/// The ladder program's NQ Output Set (the FBD frame uses the number for another command).
inline constexpr int kNqOutputSet = 32805;
inline constexpr int kIapEnter = 32980;
inline constexpr int kIapCancel = 32981;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
// The marked range of the ladder view (Edit menu).
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kDelete = 57632;

// Ladder editing and view commands.
inline constexpr int kClearComments = 32813;
inline constexpr int kFind = 57636;
inline constexpr int kReplace = 57641;
inline constexpr int kHmiText = 32829;
inline constexpr int kSymbol = 32825;
/// The FBD block list ("Parameters &List...").
inline constexpr int kParameterList = 32831;
inline constexpr int kDataRegisterSet = 32870;
inline constexpr int kAnalogOutputSet = 32872;
inline constexpr int kCompare = 32871;
inline constexpr int kCheckError = 32885;
inline constexpr int kThreeContact = 32887;
inline constexpr int kFiveContact = 32888;
inline constexpr int kViewIo = 32802;
inline constexpr int kViewFunction = 32803;
inline constexpr int kViewCapacity = 32804;
inline constexpr int kLadderToolbar = 32847;

// Settings, dialogs and simulation tool windows.
inline constexpr int kSimulatorControl = 33055;
inline constexpr int kPower = 33057;
inline constexpr int kIoDisplaySet = 32897;
inline constexpr int kNetworkSet = 32856;
inline constexpr int kClockSet = 32850;
inline constexpr int kAnalogSet = 32849;
inline constexpr int kLanguageSet = 32846;
inline constexpr int kModuleSystemSet = 32818;
inline constexpr int kHsInputTool = 33039;
inline constexpr int kAnalogTool = 2022;
inline constexpr int kIoLinkTool = 32970;
inline constexpr int kExtAnalogTool = 33046;
inline constexpr int kAtTool = 33070;
inline constexpr int kInputStatusTool = 32824;

}  // namespace qm::cmd

#endif
