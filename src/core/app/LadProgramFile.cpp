#include "LadProgramFile.h"

#include <core/model/CLADProgram.h>
#include <core/platform/FileBytes.h>
#include <core/platform/StringTable.h>

#include <exception>

namespace qm {

std::string LadProgramFile::Save(CLADProgram& program, const std::string& path) {
  Archive::Writer w;
  try {
    LadProgramBody::Write(program, w);
  } catch (const std::exception& e) {  // memory exhausted: the export fails, nothing else
    return path + ": " + e.what();
  }
  return ReplaceFileBytes(path, w.bytes());
}

LadProgramFile::LoadResult LadProgramFile::Load(const std::string& path, CLADProgram& fresh,
                                                const LadBodyLoadOptions& options) {
  LoadResult result;
  const FileReadResult file = ReadFileBytes(path, kMaxFileBytes);
  if (!file.bOk) {
    result.strError = file.strError;
    return result;
  }
  Archive::Reader ar(file.bytes);
  try {
    result.body = LadProgramBody::Read(fresh, ar, options);
  } catch (const std::exception& e) {  // memory exhausted: the import fails, nothing else
    result.strError = path + ": " + e.what();
    return result;
  }
  switch (result.body.status) {
    case LadBodyStatus::Ok: result.bOk = true; break;
    case LadBodyStatus::UnknownHeader:
      result.strError = path + ": " + std::string(LadProgramBody::kUnknownHeaderText) + " (" +
                        result.body.strError + ")";
      break;
    case LadBodyStatus::Qm3IntoStandard:
      result.strError = path + ": " + LoadString(LadProgramBody::kQm3IntoStandardTextId);
      break;
    case LadBodyStatus::Damaged:
      result.strError = path + ": the ladder program is damaged: " + result.body.strError;
      break;
  }
  return result;
}

}  // namespace qm
