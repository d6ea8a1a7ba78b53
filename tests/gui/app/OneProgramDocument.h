/*
 * Gives a shell one fixed station, index 0, backed by a ladder program that the caller owns.
 * Station queries ignore the index they are given, edits of the station list are refused or do
 * nothing, and only the modified flag changes.
 */
#ifndef QM_TESTS_GUI_APP_ONEPROGRAMDOCUMENT_H
#define QM_TESTS_GUI_APP_ONEPROGRAMDOCUMENT_H

#include <core/app/ShellDocument.h>
#include <core/model/CLADProgram.h>

#include <string>

namespace qm::tests {

/// A project of one station whose program is a real ladder program.
class OneProgramDocument final : public ShellDocument {
public:
  explicit OneProgramDocument(CLADProgram& program) : m_program(program) {}
  int StationCount() const override { return 1; }
  std::string StationName(int) const override { return "st"; }
  int StationKind(int) const override { return m_program.m_nProgramKind == 1 ? 1 : 0; }
  int StationIndex(int) const override { return 0; }
  int CurrentStation() const override { return 0; }
  CProgramBase* StationProgram(int) override { return &m_program; }
  bool AddStation(const NewStationSpec&) override { return false; }
  void SelectStation(int) override {}
  void RemoveStation(int) override {}
  bool SaveProject(const std::string&) override { return false; }
  bool LoadProject(const std::string&) override { return true; }
  bool ImportProgram(const std::string&) override { return false; }
  bool ExportProgram(const std::string&) override { return false; }
  bool IsModified() const override { return modified; }
  void SetModifiedFlag(bool m) override { modified = m; }
  bool modified = false;

private:
  // Held by reference and handed out by StationProgram, so the program must outlive the document,
  // and edits made through it reach the caller's object.
  CLADProgram& m_program;
};

}  // namespace qm::tests

#endif
