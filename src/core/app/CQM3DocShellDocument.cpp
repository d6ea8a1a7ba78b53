/*
 * Carries out the shell's station and file commands on a CQM3Doc and turns their outcomes into
 * messages. Positions are checked in one place, and texts go out through a message sink, with a
 * separate one for errors when it is set. A loaded project is read into a second document, and an
 * imported program into a fresh program object, so the present one is replaced only after the read
 * has succeeded. Imports also fit the program to the station's generation and model before it
 * enters the list.
 */
#include "CQM3DocShellDocument.h"

#include "CQM3Doc.h"
#include "FbdProgramFile.h"
#include "LadProgramFile.h"
#include "ProgramTransitions.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadProgramBody.h>
#include <core/model/LadWriteChecks.h>
#include <core/platform/StringTable.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kCatalogueMissingText = 62448;  ///< "Can not  find the relative files,..."
constexpr int kNoProgramText = 65326;      ///< "No station is selected."
constexpr int kProgramInUseText = 65327;  ///< "The station's program is linked to a relay, ..."

// ImportProgram asks this before it destroys the station's program, which must not vanish while a
// run mode still holds it.
bool InUse(const CProgramBase& program) noexcept { return RunModeOf(program).HoldsProgram(); }

}  // namespace

// The document is built from the member, since the parameter has already been moved from;
// m_strCatalogueFolder must therefore be declared before m_pDoc.
CQM3DocShellDocument::CQM3DocShellDocument(std::string catalogueFolder, MessageSink messages)
    : m_strCatalogueFolder(std::move(catalogueFolder)), m_messages(std::move(messages)),
      m_pDoc(std::make_unique<CQM3Doc>(m_strCatalogueFolder)) {}

// Defined here, where CQM3Doc is a complete type, as the unique_ptr needs to delete it.
CQM3DocShellDocument::~CQM3DocShellDocument() = default;

// Empty texts are dropped, so callers can pass a result's text on without testing it.
void CQM3DocShellDocument::Report(const std::string& text) const {
  if (m_messages && !text.empty()) m_messages(text);
}

// A null program is accepted because a loaded project may have no station 0.
void CQM3DocShellDocument::ReportCatalogueOf(const CProgramBase* program) const {
  // Without the model-type file the program was made without model records.
  if (program != nullptr && program->m_pModelTypes.empty()) {
    ReportError(LoadString(kCatalogueMissingText));
  }
}

void CQM3DocShellDocument::ReportError(const std::string& text) const {
  // The reasons are written to follow a colon; shown alone, the box's text
  // starts as a sentence does.
  std::string shown = text;
  // Only the letters a to z are changed: "cannot" becomes "Cannot", while a text that starts with
  // a slash or a digit stays as it is.
  if (!shown.empty() && shown.front() >= 'a' && shown.front() <= 'z') {
    shown.front() = static_cast<char>(shown.front() - 'a' + 'A');
  }
  // Without an error sink the text goes to the ordinary one. An empty text also ends up there and
  // is dropped, so a successful save or export may call this with its empty error.
  if (m_errors && !shown.empty()) {
    m_errors(shown);
  } else {
    Report(shown);
  }
}

// The pointer leads into the station vector and is valid only until stations are inserted or
// removed, or another project is loaded.
const ProgramEntry* CQM3DocShellDocument::Entry(int position) const noexcept {
  if (position < 0 || position >= StationCount()) return nullptr;
  return &m_pDoc->m_Programs[static_cast<std::size_t>(position)];
}

// --- stations ------------------------------------------------------------------

int CQM3DocShellDocument::StationCount() const {
  return static_cast<int>(m_pDoc->m_Programs.size());
}

std::string CQM3DocShellDocument::StationName(int position) const {
  const ProgramEntry* entry = Entry(position);
  return entry ? entry->strName : std::string();
}

int CQM3DocShellDocument::StationKind(int position) const {
  const ProgramEntry* entry = Entry(position);
  return entry ? entry->nKind : -1;
}

int CQM3DocShellDocument::StationIndex(int position) const {
  const ProgramEntry* entry = Entry(position);
  return entry ? entry->nIndex : -1;
}

int CQM3DocShellDocument::CurrentStation() const {
  return m_pDoc->m_nCurrent;
}

CProgramBase* CQM3DocShellDocument::StationProgram(int position) {
  const ProgramEntry* entry = Entry(position);
  return entry ? entry->pProgram.get() : nullptr;
}

bool CQM3DocShellDocument::AddStation(const NewStationSpec& spec) {
  // With 3 stations, a requested index of 7 becomes 3, which appends. The clamped value is thus
  // the position the new station really gets, and StationProgram(index) below finds it.
  const int index = std::clamp(spec.nIndex, 0, StationCount());
  // These choices must be stored before a program is created, because NewLadProgram and
  // NewFbdProgram take the model and generation from the document.
  m_pDoc->m_bNewIsFbd = spec.nKind == kProgramFbd ? 1 : 0;
  m_pDoc->m_nNewModel = spec.nModel;
  m_pDoc->m_nNewGeneration = spec.nGeneration;
  if (spec.strImportPath.empty()) {
    m_pDoc->AddProgram(index, spec.strName, spec.nKind == kProgramFbd ? kProgramFbd : kProgramLadder);
  } else {
    // A station made from a program file takes the model and generation chosen for it.
    ProgramEntry entry;
    entry.nKind = spec.nKind == kProgramFbd ? kProgramFbd : kProgramLadder;
    entry.strName = spec.strName;
    if (entry.nKind == kProgramFbd) {
      // The new program serves only as a template for the station's model and generation; it is
      // destroyed at the end of this statement, and the import returns a separate object.
      entry.pProgram = ImportFbdFor(*m_pDoc->NewFbdProgram(), spec.strImportPath);
    } else {
      entry.pProgram = ImportFor(*m_pDoc->NewLadProgram(), spec.strImportPath);
    }
    // The import has already reported its reason, and the station list is still untouched.
    if (!entry.pProgram) return false;
    m_pDoc->InsertProgram(index, std::move(entry));
  }
  m_pDoc->RenumberPrograms();
  ReportCatalogueOf(StationProgram(index));
  return true;
}

void CQM3DocShellDocument::SelectStation(int position) {
  m_pDoc->SelectProgram(position);
}

void CQM3DocShellDocument::RemoveStation(int position) {
  m_pDoc->RemoveProgram(position);
}

// --- files ---------------------------------------------------------------------

bool CQM3DocShellDocument::SaveProject(const std::string& path) {
  const ProjectResult saved = m_pDoc->SaveProject(path);
  for (const std::string& warning : saved.warnings) Report(warning);
  ReportError(saved.strError);
  return saved.bOk;
}

bool CQM3DocShellDocument::LoadProject(const std::string& path) {
  // The document appends what it reads, so a project is read into a document
  // of its own that takes the place of this one only when it was read whole.
  auto loaded = std::make_unique<CQM3Doc>(m_strCatalogueFolder);
  // The second document gets the same catalogue folder, so its programs look up their models in
  // the same place.
  const ProjectResult read = loaded->LoadProject(path);
  if (!read.bOk) {
    // The main frame names the file and this reason in its one message.
    m_strLoadError = read.strError;
    return false;
  }
  m_strLoadError.clear();
  for (const std::string& warning : read.warnings) Report(warning);
  // The previous document and all its programs are destroyed here, so program pointers obtained
  // earlier from StationProgram or CurrentProgram no longer hold. The modified flag and path now
  // come from the loaded document.
  m_pDoc = std::move(loaded);
  ReportCatalogueOf(StationProgram(0));
  return true;
}

CProgramBase* CQM3DocShellDocument::CurrentProgram() const {
  CProgramBase* program = m_pDoc->GetCurrentProgram();
  if (!program) Report(LoadString(kNoProgramText));
  return program;
}

// Owns the fresh program while it is filled. On failure the partly read program is destroyed and
// null is returned; on success the same object goes back to the caller.
std::unique_ptr<CLADProgram> CQM3DocShellDocument::ReadProgramFile(const std::string& path,
                                                                   std::unique_ptr<CLADProgram> fresh,
                                                                   bool importing) const {
  LadBodyLoadOptions options;
  options.bImportingLadder = importing;
  const LadProgramFile::LoadResult read = LadProgramFile::Load(path, *fresh, options);
  if (!read.bOk) {
    ReportError(read.strError);
    return nullptr;
  }
  // A repaired program is still accepted; the user is only told about it.
  if (read.body.bDstRepaired) Report(path + ": " + LoadString(LadProgramBody::kDstWarningTextId));
  return fresh;
}

// Gives the imported ladder program the station's generation and model. When the generations
// differ, an older program is enlarged to the station's dimensions, while one of the QM3 family is
// refused.
bool CQM3DocShellDocument::KeepStationModel(CLADProgram& imported, const CLADProgram& station,
                                            const std::string& path) const {
  imported.m_bImporting = 0;
  if (imported.m_nGeneration != station.m_nGeneration) {
    // Only an older program grows into a newer station; the other way its
    // upper lines and newer functions would be lost.
    if (imported.IsQM3Family()) {
      ReportError(path + ": " + LoadString(LadProgramBody::kQm3IntoStandardTextId));
      return false;
    }
    // The comment rows must be counted before SetupDimensions changes m_lineCount. For example,
    // 310 rows in use with 300 lines are 10 comment rows; if the line count then became 600, the
    // rows in use would be 610.
    const int commentRows = imported.m_rowsInUse - imported.m_lineCount;
    imported.m_nGeneration = station.m_nGeneration;
    imported.m_acHeader = station.m_acHeader;
    // The line limit and generation are set before SetupDimensions, the same order NewLadProgram
    // uses.
    imported.m_lineLimit = station.m_lineLimit;
    imported.SetupDimensions();
    imported.m_rowsInUse = commentRows + imported.m_lineCount;
  }
  imported.m_nModelCode = station.m_nModelCode;
  imported.LoadModelCatalogue();
  imported.SetModelFromDeviceCode(station.m_nModelCode, 0);
  // Usage is counted last, once the dimensions and the model are final.
  imported.RecountUsage();
  return true;
}

std::unique_ptr<CLADProgram> CQM3DocShellDocument::ImportFor(const CLADProgram& station,
                                                              const std::string& path) const {
  // The reader keeps the prepared model while it imports, and judges the file
  // against the station's capacity.
  auto fresh = std::make_unique<CLADProgram>(m_strCatalogueFolder);
  fresh->m_nGeneration = station.m_nGeneration;
  fresh->m_nModelNumber = station.m_nModelNumber;
  fresh->m_nSelectedModel = station.m_nSelectedModel;
  fresh->m_nModelCode = station.m_nModelCode;
  fresh->m_acHeader = station.m_acHeader;
  // Set only for the time of the read; KeepStationModel clears it again before it adjusts the
  // program.
  fresh->m_bImporting = 1;
  std::unique_ptr<CLADProgram> imported = ReadProgramFile(path, std::move(fresh), true);
  // A refusal by KeepStationModel destroys the imported program, and the caller's station is not
  // altered because it is passed as const.
  if (!imported || !KeepStationModel(*imported, station, path)) return nullptr;
  return imported;
}

// Needs only the generation, header and model number of the station, so the base class is enough.
// The file is read first, and the station's values then replace what the read left in those
// fields.
std::unique_ptr<CFBDProgram> CQM3DocShellDocument::ImportFbdFor(const CProgramBase& station,
                                                                 const std::string& path) const {
  auto fresh = std::make_unique<CFBDProgram>(m_strCatalogueFolder);
  const FbdProgramFile::LoadResult read = FbdProgramFile::Load(path, *fresh);
  if (!read.bOk) {
    ReportError(read.strError);
    return nullptr;
  }
  for (const std::string& warning : read.body.warnings) Report(path + ": " + warning);
  // The station keeps its generation and model; the file's model was only read.
  fresh->m_nGeneration = station.m_nGeneration;
  fresh->m_acHeader = station.m_acHeader;
  fresh->m_nModelNumber = station.m_nModelNumber;
  // The catalogue is loaded and the model set after the station's generation and model number are
  // in place; the selected model is copied last, from the number SetModel leaves.
  fresh->LoadModelCatalogue();
  fresh->SetModel(station.m_nModelNumber, fresh->m_nStationNo);
  fresh->m_nSelectedModel = fresh->m_nModelNumber;
  return fresh;
}

// Replaces the current station's program in place; the entry keeps its name, kind and position. Up
// to the call of beforeReplace every failure leaves the old program untouched.
bool CQM3DocShellDocument::ImportProgram(const std::string& path, const std::function<void()>& beforeReplace) {
  CProgramBase* station = CurrentProgram();
  if (!station) return false;
  if (InUse(*station)) {
    Report(LoadString(kProgramInUseText));
    return false;
  }
  std::unique_ptr<CProgramBase> imported;
  // The type of the present program decides which kind of file is read, so an import cannot change
  // a station's kind.
  if (auto* ladder = dynamic_cast<CLADProgram*>(station)) {
    imported = ImportFor(*ladder, path);
  } else {
    imported = ImportFbdFor(*station, path);
  }
  if (!imported) return false;
  // Called only once the import has succeeded and while the old program still exists, so the
  // caller can let go of pointers to it.
  if (beforeReplace) beforeReplace();

  const int current = m_pDoc->m_nCurrent;
  ProgramEntry& entry = m_pDoc->m_Programs[static_cast<std::size_t>(current)];
  // The old program is destroyed here, and the document's cached ladder pointer is stale until
  // SelectProgram runs below.
  entry.pProgram = std::move(imported);
  // The assignment bypasses InsertProgram, so the new program has to be given its modified
  // listener here.
  m_pDoc->WatchProgram(entry);
  // Select the station again so the document's current program is the new one.
  m_pDoc->m_nCurrent = -1;
  m_pDoc->SelectProgram(current);
  return true;
}

// A ladder program passes only without duplicate coils, and the check's message is reported
// otherwise. An FBD program has no such check and passes; without a current program the answer is
// false.
bool CQM3DocShellDocument::MayExportProgram() {
  const auto* program = dynamic_cast<const CLADProgram*>(CurrentProgram());
  if (!program) return CurrentProgram() != nullptr;
  const CheckResult checked = LadWriteChecks::CheckDuplicateCoils(*program);
  if (!checked.passed()) Report(checked.message.strText);
  return checked.passed();
}

bool CQM3DocShellDocument::ExportProgram(const std::string& path) {
  CProgramBase* station = CurrentProgram();
  if (!station) return false;
  std::string error;
  if (auto* program = dynamic_cast<CLADProgram*>(station)) {
    error = LadProgramFile::Save(*program, path);
  } else {
    // The cast relies on a program that is not a ladder program being an FBD program.
    error = FbdProgramFile::Save(static_cast<CFBDProgram&>(*station), path);
  }
  ReportError(error);
  // An empty error text is the sign of success, both for the message and for the result.
  return error.empty();
}

// --- modified flag -------------------------------------------------------------

bool CQM3DocShellDocument::IsModified() const {
  return m_pDoc->IsModified();
}

// The flag lives in the document itself, so loading another project replaces it together with the
// stations.
void CQM3DocShellDocument::SetModifiedFlag(bool modified) {
  m_pDoc->SetModifiedFlag(modified);
}

}  // namespace qm
