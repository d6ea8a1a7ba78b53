/*
 * Wraps one FBD program body as a whole file by handing program_file a callback that writes or
 * reads that body.
 */
#include "FbdProgramFile.h"

#include "ProgramFileIo.h"

#include <core/model/CFBDProgram.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

namespace qm {

std::string FbdProgramFile::Save(CFBDProgram& program, const std::string& path) {
  // As the project's save: wires left without their pins are not written.
  program.PurgeBrokenLinks();
  return program_file::Save(path, [&program](Archive::Writer& w) { program.SaveToFile(w); });
}

FbdProgramFile::LoadResult FbdProgramFile::Load(const std::string& path, CFBDProgram& fresh) {
  LoadResult result;
  // Two layers can fail here: an error text from program_file is returned first, and only without
  // one does the body, filled through the captured result, decide bOk.
  result.strError = program_file::Load(path, kMaxFileBytes,
                                       [&](Archive::Reader& ar) { result.body = fresh.LoadFromFile(ar); });
  if (!result.strError.empty()) return result;
  result.bOk = result.body.ok();
  if (!result.bOk) {
    result.strError =
        path + ": " + FormatMessageText(LoadString(FbdProgramBody::kDamagedTextId), {result.body.strError});
  }
  return result;
}

}  // namespace qm
