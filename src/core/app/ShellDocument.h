#ifndef QM_CORE_APP_SHELLDOCUMENT_H
#define QM_CORE_APP_SHELLDOCUMENT_H

#include <functional>
#include <string>

namespace qm {

class CProgramBase;

/// What a new station is made of (the New Station dialog's choices).
struct NewStationSpec {
  int nIndex = 0;
  std::string strName;
  int nKind = 0;        ///< 0 ladder, 1 FBD
  int nModel = 0;       ///< catalogue index
  int nGeneration = 0;  ///< 0 current generation, 1 previous generation
  std::string strImportPath;  ///< empty: the program starts empty
};

/**
 * @brief What the main frame needs of the project: the ordered stations, the
 *        current one, the project file, program files and the modified flag.
 *
 * The main frame talks to the project only through this face, so its commands
 * can be driven and tested apart from the storage behind it. Every operation
 * that reads a file reports failure and leaves the project as it was.
 *
 * A failed Open therefore ends the same way whatever the storage: the main
 * frame loads into a fresh document and replaces the open project by it only
 * when the load succeeded; otherwise the open project stays as it was.
 */
class ShellDocument {
public:
  virtual ~ShellDocument() = default;

  // Stations
  virtual int StationCount() const = 0;
  virtual std::string StationName(int position) const = 0;
  virtual int StationKind(int position) const = 0;
  virtual int StationIndex(int position) const = 0;
  virtual int CurrentStation() const = 0;  ///< -1 when none
  virtual CProgramBase* StationProgram(int position) = 0;
  /// Adds a station; false when an import file could not be read (nothing added).
  virtual bool AddStation(const NewStationSpec& spec) = 0;
  virtual void SelectStation(int position) = 0;
  virtual void RemoveStation(int position) = 0;

  // Files
  virtual bool SaveProject(const std::string& path) = 0;
  /// Replaces the stations by those of the file, makes the first one current
  /// and clears the modified flag. False leaves the document as it was (a
  /// fresh document keeps no station); a file without any station is refused.
  virtual bool LoadProject(const std::string& path) = 0;
  /// What was wrong with the file of the last failed LoadProject; empty when
  /// the storage cannot tell.
  virtual std::string LoadError() const { return {}; }
  /// Where the texts of refused files and failed operations go, apart from
  /// notes and warnings; without one they go with the others.
  virtual void SetErrorSink(std::function<void(const std::string& text)> errors) { (void)errors; }
  /// Replaces the current station's program by a program file of its kind.
  /// beforeReplace runs once the file was read whole, just before the
  /// program gives way; a refused file never reaches it.
  virtual bool ImportProgram(const std::string& path, const std::function<void()>& beforeReplace = {}) = 0;
  /// Whether the current station's program may be written to a program
  /// file; a refusal has told the user why. Asked before a file is chosen.
  virtual bool MayExportProgram() { return true; }
  virtual bool ExportProgram(const std::string& path) = 0;

  // Modified flag
  virtual bool IsModified() const = 0;
  virtual void SetModifiedFlag(bool modified) = 0;
};

}  // namespace qm

#endif
