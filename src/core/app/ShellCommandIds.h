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
inline constexpr int kHelp = 32817;
inline constexpr int kSelectModel = 32812;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;

}  // namespace qm::cmd

#endif
