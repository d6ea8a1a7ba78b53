/*
 * Keeps the project's station list together with the position of the current station and a cached
 * pointer to its ladder program. Programs enter the list through InsertProgram or LoadProject, and
 * both pass them to WatchProgram so that changes in an FBD program reach the modified flag.
 * Inserting and removing shift m_nCurrent along with the entries, while RenumberPrograms brings
 * each entry's nIndex back in line with its position. Saving and loading convert the whole list to
 * or from bytes in memory, and the document's own state changes only after the step that can fail
 * has succeeded.
 */
#include "CQM3Doc.h"

#include "ProjectFile.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/FileBytes.h>

#include <algorithm>
#include <exception>

namespace qm {

namespace {

// NewLadProgram gives programs of the QM3 family the first limit and the others the second.
constexpr int kLineLimitCurrent = 1500;
constexpr int kLineLimitPrevious = 800;

/// The model, generation and device header chosen for a new station.
void TakeNewModel(CProgramBase& p, int model, int generation) {
  p.m_nModelNumber = model;
  p.m_nSelectedModel = model;
  p.m_nGeneration = generation;
  p.LoadModelCatalogue();
  // The header speaks for the generation from the start, so the body written
  // for this program is read back as the same generation.
  const std::string_view header = p.IsQM3Family() ? LadProgramBody::kCurrentHeader : LadProgramBody::kPreviousHeader;
  // Exactly m_acHeader.size() characters are copied, so both header constants must be at least
  // that long.
  std::copy_n(header.begin(), p.m_acHeader.size(), p.m_acHeader.begin());
}

}  // namespace

CQM3Doc::CQM3Doc() : CQM3Doc(g_strAppDir) {}

CQM3Doc::CQM3Doc(std::string catalogueFolder) : m_strCatalogueFolder(std::move(catalogueFolder)) {}

CQM3Doc::~CQM3Doc() { DeleteAllPrograms(); }

// The negative test comes first because -1, which stands for no current station, would turn into a
// huge value in the unsigned comparison.
bool CQM3Doc::HasEntry(int index) const noexcept {
  return index >= 0 && static_cast<std::size_t>(index) < m_Programs.size();
}

// --- program list ------------------------------------------------------------

std::unique_ptr<CFBDProgram> CQM3Doc::NewFbdProgram() const {
  auto p = std::make_unique<CFBDProgram>(m_strCatalogueFolder);
  TakeNewModel(*p, m_nNewModel, m_nNewGeneration);
  p->SetModel(p->m_nModelNumber, p->m_nStationNo);
  return p;
}

std::unique_ptr<CLADProgram> CQM3Doc::NewLadProgram() const {
  auto p = std::make_unique<CLADProgram>(m_strCatalogueFolder);
  TakeNewModel(*p, m_nNewModel, m_nNewGeneration);
  const bool current = p->IsQM3Family();
  // The limit has to be in place before SetupDimensions, and m_lineCount is read only after that
  // call.
  p->m_lineLimit = current ? kLineLimitCurrent : kLineLimitPrevious;
  p->SetupDimensions();
  // An empty program has no comment rows, so the rows in use equal the program lines and every
  // cell is free.
  p->m_rowsInUse = p->m_lineCount;
  p->m_freeCells = p->m_lineCount * p->CellsPerLine();
  // The model code follows the model, so a save and load keep the model.
  p->SetModel(m_nNewModel, p->m_nStationNo);
  return p;
}

bool CQM3Doc::AddProgram(int index, const std::string& name, int kind) {
  ProgramEntry entry;
  entry.nIndex = index;
  entry.strName = name;
  entry.nKind = kind;
  if (kind == kProgramLadder) entry.pProgram = NewLadProgram();
  if (kind == kProgramFbd) entry.pProgram = NewFbdProgram();
  InsertProgram(index, std::move(entry));
  return true;
}

void CQM3Doc::WatchProgram(ProgramEntry& entry) {
  // An entry without a program gives a null cast and is passed over. The listener holds this
  // document's address, so a watched program must not outlive the document or move to another one.
  if (auto* fbd = dynamic_cast<CFBDProgram*>(entry.pProgram.get())) {
    fbd->SetModifiedListener([this] { SetModifiedFlag(true); });
  }
}

// Later entries keep their old nIndex until RenumberPrograms is called. With station 2 current,
// inserting at 1 makes it 3, while inserting at 3 leaves it 2; with no current station, -1 stays
// -1.
void CQM3Doc::InsertProgram(int index, ProgramEntry entry) {
  WatchProgram(entry);
  if (HasEntry(index)) {
    m_Programs.insert(m_Programs.begin() + index, std::move(entry));
    // The current station stays current.
    if (m_nCurrent >= index) ++m_nCurrent;
  } else {
    m_Programs.push_back(std::move(entry));
  }
}

int CQM3Doc::SelectProgram(int index) {
  // Because the current index returns early, replacing the current entry's program requires
  // resetting m_nCurrent first, or m_pCurLad would keep pointing at the old program.
  if (index == m_nCurrent || !HasEntry(index)) return 1;
  const ProgramEntry& entry = m_Programs[static_cast<std::size_t>(index)];
  // The unchecked cast relies on an entry of the ladder kind holding a CLADProgram or nothing.
  m_pCurLad = entry.nKind == kProgramLadder ? static_cast<CLADProgram*>(entry.pProgram.get()) : nullptr;
  m_nCurrent = index;
  return 1;
}

void CQM3Doc::RemoveProgram(int index) {
  if (!HasEntry(index)) return;
  if (index == m_nCurrent) {
    m_nCurrent = -1;
    m_pCurLad = nullptr;
  } else if (index < m_nCurrent) {
    // With station 3 current, removing station 1 makes it station 2, still the same program, so
    // m_pCurLad stays valid.
    --m_nCurrent;
  }
  m_Programs.erase(m_Programs.begin() + index);
  RenumberPrograms();
}

int CQM3Doc::RenumberPrograms() {
  for (std::size_t i = 0; i < m_Programs.size(); ++i) m_Programs[i].nIndex = static_cast<int>(i);
  return static_cast<int>(m_Programs.size());
}

void CQM3Doc::DeleteAllPrograms() {
  // The cached pointer is dropped before the programs it may point into are destroyed.
  m_pCurLad = nullptr;
  m_nCurrent = -1;
  m_Programs.clear();
}

// --- current program ---------------------------------------------------------

CLADProgram* CQM3Doc::GetCurrentLadProgram() {
  if (!HasEntry(m_nCurrent) || m_Programs[static_cast<std::size_t>(m_nCurrent)].nKind != kProgramLadder) {
    return nullptr;
  }
  return m_pCurLad;
}

CProgramBase* CQM3Doc::GetCurrentProgram() {
  return HasEntry(m_nCurrent) ? m_Programs[static_cast<std::size_t>(m_nCurrent)].pProgram.get() : nullptr;
}

int CQM3Doc::IsCurrentFbd() const {
  return HasEntry(m_nCurrent) ? m_Programs[static_cast<std::size_t>(m_nCurrent)].nKind : 0;
}

// --- project -----------------------------------------------------------------

ProjectResult CQM3Doc::SaveProject(const std::string& path) {
  ProjectResult result;
  ProjectFile::WriteResult written;
  try {
    written = ProjectFile::Write(m_Programs, g_strEdition);
  } catch (const std::exception& e) {  // memory exhausted: the save fails, nothing else
    result.strError = path + ": " + e.what();
    return result;
  }
  // Warnings are handed over before the file is written, so the caller gets them even when writing
  // fails.
  result.warnings = std::move(written.warnings);
  result.strError = ReplaceFileBytes(path, written.bytes);
  if (!result.strError.empty()) return result;
  result.bOk = true;
  m_strPathName = path;
  m_bModified = false;
  return result;
}

ProjectResult CQM3Doc::LoadProject(const std::string& path) {
  ProjectResult result;
  const FileReadResult file = ReadFileBytes(path, ProjectFile::kMaxFileBytes);
  if (!file.bOk) {
    result.strError = file.strError;
    return result;
  }
  ProjectFile::ReadResult read;
  try {
    read = ProjectFile::Read(file.bytes, m_strCatalogueFolder);
  } catch (const std::exception& e) {  // memory exhausted: the load fails, nothing else
    read.bOk = false;
    read.strError = e.what();
  }
  if (!read.bOk) {
    result.strError = path + ": " + read.strError;
    return result;
  }
  // The list is first touched here, after every way to refuse the file has been passed.
  for (ProgramEntry& entry : read.programs) {
    WatchProgram(entry);
    m_Programs.push_back(std::move(entry));
  }
  for (std::string& warning : read.warnings) result.warnings.push_back(path + ": " + warning);
  RenumberPrograms();
  // In an empty document this selects the first station read; a file without stations leaves no
  // current station.
  SelectProgram(0);
  m_strPathName = path;
  m_bModified = false;
  result.bOk = true;
  return result;
}

}  // namespace qm
