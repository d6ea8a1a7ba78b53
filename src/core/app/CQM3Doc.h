#ifndef QM_CORE_APP_CQM3DOC_H
#define QM_CORE_APP_CQM3DOC_H

#include "ProgramEntry.h"

#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CLADProgram;

/// The outcome of saving or loading a project.
struct ProjectResult {
  bool bOk = false;
  /// Why it failed, naming the file (and the station); empty on success.
  std::string strError;
  /// Texts to show although the operation succeeded.
  std::vector<std::string> warnings;
};

/**
 * @brief The project: an ordered list of stations (ladder or FBD programs)
 *        with one current station, saved in and loaded from a project file.
 *
 * The document owns its programs. Loading reads the whole file into new
 * stations first and takes them over only when every station was read, so a
 * refused file leaves the project as it was. Saving writes a new file and
 * renames it over the old one, so a failed save keeps the previous file and
 * leaves the project marked modified.
 */
class CQM3Doc {
public:
  // Constructors / Destructor
  /// Programs read their model catalogue from the program folder.
  CQM3Doc();
  /// Programs read their model catalogue from the given folder.
  explicit CQM3Doc(std::string catalogueFolder);
  CQM3Doc(const CQM3Doc&) = delete;
  CQM3Doc& operator=(const CQM3Doc&) = delete;
  virtual ~CQM3Doc();

  // Program list
  /// Creates an empty program of the kind (ladder or FBD, with the model and
  /// generation of m_nNewModel and m_nNewGeneration) and inserts it before
  /// position index, or appends it when index is at or beyond the end. A kind
  /// other than 0 or 1 inserts an entry without a program. Always true.
  bool AddProgram(int index, const std::string& name, int kind);
  /// Inserts a station built elsewhere (a load, an import) the same way.
  void InsertProgram(int index, ProgramEntry entry);
  /// Lets an FBD program mark the project modified when it changes on its own;
  /// every program the document takes passes here.
  void WatchProgram(ProgramEntry& entry);
  /// Makes entry index current; nothing changes for the current index or one
  /// outside the list. Always 1.
  int SelectProgram(int index);
  /// Destroys the entry's program and erases the entry, then renumbers. The
  /// current station keeps being current; when it is the one removed, there is
  /// no current station until the next selection.
  void RemoveProgram(int index);
  /// Sets every nIndex to its position; the number of entries.
  int RenumberPrograms();
  void DeleteAllPrograms();

  // Current program
  /// The current ladder program; none when the current station is no ladder
  /// station or there is no current station.
  CLADProgram* GetCurrentLadProgram();
  /// The current station's program; none without a current station.
  CProgramBase* GetCurrentProgram();
  /// The current station's kind (1 FBD, 0 ladder); 0 without a current station.
  int IsCurrentFbd() const;

  // Project
  /// Writes the project file. On success the project is no longer modified;
  /// on failure the previous file is kept and the project stays modified.
  ProjectResult SaveProject(const std::string& path);
  /// Appends the stations of a project file, renumbers and selects station 0.
  /// A refused file leaves the project unchanged.
  ProjectResult LoadProject(const std::string& path);

  // Modified flag and path
  bool IsModified() const noexcept { return m_bModified; }
  void SetModifiedFlag(bool modified = true) noexcept { m_bModified = modified; }
  const std::string& GetPathName() const noexcept { return m_strPathName; }
  const std::string& GetCatalogueFolder() const noexcept { return m_strCatalogueFolder; }

  // Data
  std::vector<ProgramEntry> m_Programs;
  int m_nNewModel = 0;
  int m_bNewIsFbd = 0;
  int m_nCurrent = -1;
  int m_nNewGeneration = 0;
  CLADProgram* m_pCurLad = nullptr;

  /// An empty ladder program of the model and generation chosen for a new
  /// station (m_nNewModel, m_nNewGeneration).
  std::unique_ptr<CLADProgram> NewLadProgram() const;
  /// An empty FBD program of the model and generation chosen for a new station.
  std::unique_ptr<CFBDProgram> NewFbdProgram() const;

private:
  // Methods
  bool HasEntry(int index) const noexcept;

  // Data
  std::string m_strCatalogueFolder;
  std::string m_strPathName;
  bool m_bModified = false;
};

}  // namespace qm

#endif
