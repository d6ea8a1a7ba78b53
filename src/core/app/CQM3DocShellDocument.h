#ifndef QM_CORE_APP_CQM3DOCSHELLDOCUMENT_H
#define QM_CORE_APP_CQM3DOCSHELLDOCUMENT_H

#include "ShellDocument.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

class CFBDProgram;
class CLADProgram;
class CQM3Doc;
struct ProgramEntry;

/**
 * @brief The main frame's face of the project document: the stations of a
 *        `CQM3Doc`, its project file and program files (ladder ".vrl", FBD ".vrf").
 *
 * Every reader works on a fresh object that replaces the old one only when the
 * whole file was read: a project loads into a new document, an import into a
 * new program. A failed load or import therefore leaves the project exactly as
 * it was. An import replaces the station's program object, so nobody may keep
 * a station's program pointer across one; it is refused while the program is
 * linked to a relay, monitored, simulated or transferring.
 *
 * What went wrong, and what to know although an operation succeeded, goes to
 * the message sink, one text per call; the caller shows the texts.
 */
class CQM3DocShellDocument final : public ShellDocument {
public:
  using MessageSink = std::function<void(const std::string& text)>;

  // Constructors / Destructor
  /// Programs read their model catalogue from catalogueFolder.
  CQM3DocShellDocument(std::string catalogueFolder, MessageSink messages);
  CQM3DocShellDocument(const CQM3DocShellDocument&) = delete;
  CQM3DocShellDocument& operator=(const CQM3DocShellDocument&) = delete;
  ~CQM3DocShellDocument() override;

  void SetErrorSink(MessageSink errors) override { m_errors = std::move(errors); }

  // Stations
  int StationCount() const override;
  /// Empty outside the list.
  std::string StationName(int position) const override;
  /// -1 outside the list.
  int StationKind(int position) const override;
  /// -1 outside the list.
  int StationIndex(int position) const override;
  int CurrentStation() const override;
  /// None outside the list.
  CProgramBase* StationProgram(int position) override;
  /// A ladder or FBD station with the requested model and generation, empty or
  /// read from the program file spec.strImportPath; inserted at spec.nIndex
  /// (appended at or beyond the end) and the list renumbered.
  bool AddStation(const NewStationSpec& spec) override;
  void SelectStation(int position) override;
  void RemoveStation(int position) override;

  // Files
  bool SaveProject(const std::string& path) override;
  /// The project file's reader refuses a file without any station.
  bool LoadProject(const std::string& path) override;
  std::string LoadError() const override { return m_strLoadError; }
  /// Replaces the current station's program by the program file's (a ladder
  /// file for a ladder station, an FBD file for an FBD station); the station
  /// keeps its model and generation. A ladder file of the current generation
  /// does not go into a previous-generation station.
  bool ImportProgram(const std::string& path, const std::function<void()>& beforeReplace = {}) override;
  /// A ladder program goes out only when it passes the duplicate-coil check.
  bool MayExportProgram() override;
  /// Writes the current station's program.
  bool ExportProgram(const std::string& path) override;

  // Modified flag
  bool IsModified() const override;
  void SetModifiedFlag(bool modified) override;

  // Getters
  CQM3Doc& Document() noexcept { return *m_pDoc; }

private:
  // Methods
  void Report(const std::string& text) const;
  /// A refusal or failure: to the error sink, else as Report.
  void ReportError(const std::string& text) const;
  /// Message 62448 when the program was made without the model-type file.
  void ReportCatalogueOf(const CProgramBase* program) const;
  const ProgramEntry* Entry(int position) const noexcept;
  /// The current station's program; none (after a message) when there is none.
  CProgramBase* CurrentProgram() const;
  /// Reads a program file into a new program prepared by the caller; none after
  /// a message when the file was refused.
  std::unique_ptr<CLADProgram> ReadProgramFile(const std::string& path, std::unique_ptr<CLADProgram> fresh,
                                               bool importing) const;
  /// Gives an imported program the station's generation and model back; false
  /// (after a message) when the program would not fit the station.
  bool KeepStationModel(CLADProgram& imported, const CLADProgram& station, const std::string& path) const;
  /// A program file read for a station of the given program's model and
  /// generation; none (after a message) when it was refused.
  std::unique_ptr<CLADProgram> ImportFor(const CLADProgram& station, const std::string& path) const;
  /// An FBD program file read for a station of the given program's model and
  /// generation; none (after a message) when it was refused.
  std::unique_ptr<CFBDProgram> ImportFbdFor(const CProgramBase& station, const std::string& path) const;

  // Data
  std::string m_strCatalogueFolder;
  MessageSink m_messages;
  MessageSink m_errors;  ///< refusals and failures; m_messages when empty
  std::string m_strLoadError;
  std::unique_ptr<CQM3Doc> m_pDoc;
};

}  // namespace qm

#endif
