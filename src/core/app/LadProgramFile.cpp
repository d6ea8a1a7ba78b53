/*
 * Saves and loads one ladder body as a whole file, leaving file access to program_file and the
 * content to LadProgramBody through a callback.
 */
#include "LadProgramFile.h"

#include "ProgramFileIo.h"

#include <core/model/CLADProgram.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

namespace qm {

std::string LadProgramFile::Save(CLADProgram& program, const std::string& path) {
  return program_file::Save(path, [&program](Archive::Writer& w) { LadProgramBody::Write(program, w); });
}

LadProgramFile::LoadResult LadProgramFile::Load(const std::string& path, CLADProgram& fresh,
                                                const LadBodyLoadOptions& options) {
  LoadResult result;
  result.strError = program_file::Load(
      path, kMaxFileBytes, [&](Archive::Reader& ar) { result.body = LadProgramBody::Read(fresh, ar, options); });
  // A file error ends the load here, because the body may not have been read and its status would
  // then mean nothing.
  if (!result.strError.empty()) return result;
  // Only Ok sets bOk. The other statuses leave it false and put their reason in strError, so a
  // status added later needs a case and a text of its own.
  switch (result.body.status) {
    case LadBodyStatus::Ok: result.bOk = true; break;
    case LadBodyStatus::UnknownHeader:
      result.strError = path + ": " + LoadString(LadProgramBody::kUnknownHeaderTextId) + " (" +
                        result.body.strError + ")";
      break;
    case LadBodyStatus::Qm3IntoStandard:
      result.strError = path + ": " + LoadString(LadProgramBody::kQm3IntoStandardTextId);
      break;
    case LadBodyStatus::Damaged:
      result.strError =
          path + ": " + FormatMessageText(LoadString(LadProgramBody::kDamagedTextId), {result.body.strError});
      break;
  }
  return result;
}

}  // namespace qm
