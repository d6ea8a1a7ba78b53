#include "FbdProgramFile.h"

#include <core/model/CFBDProgram.h>
#include <core/platform/FileBytes.h>

#include <exception>

namespace qm {

std::string FbdProgramFile::Save(CFBDProgram& program, const std::string& path) {
  Archive::Writer w;
  try {
    program.SaveToFile(w);
  } catch (const std::exception& e) {  // memory exhausted: the export fails, nothing else
    return path + ": " + e.what();
  }
  return ReplaceFileBytes(path, w.bytes());
}

FbdProgramFile::LoadResult FbdProgramFile::Load(const std::string& path, CFBDProgram& fresh) {
  LoadResult result;
  const FileReadResult file = ReadFileBytes(path, kMaxFileBytes);
  if (!file.bOk) {
    result.strError = file.strError;
    return result;
  }
  Archive::Reader ar(file.bytes);
  try {
    result.body = fresh.LoadFromFile(ar);
  } catch (const std::exception& e) {  // memory exhausted: the import fails, nothing else
    result.strError = path + ": " + e.what();
    return result;
  }
  result.bOk = result.body.ok();
  if (!result.bOk) result.strError = path + ": the FBD program is damaged: " + result.body.strError;
  return result;
}

}  // namespace qm
