/*
 * Implements ShellDocument with a plain vector of stations and one line of text as each program's
 * body, so saving, loading, importing and exporting touch real files without a real program model.
 * The commands work on the station at `current`, which callers set through SelectStation or
 * LoadProject. Edits do not raise the modified flag by themselves; the caller does that through
 * SetModifiedFlag.
 */
#ifndef QM_TESTS_GUI_APP_FAKESHELLDOCUMENT_H
#define QM_TESTS_GUI_APP_FAKESHELLDOCUMENT_H

#include <core/app/ShellDocument.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace qm::tests {

/// A project kept as lines "name<TAB>kind<TAB>model<TAB>generation<TAB>body" in
/// a text file; enough to drive the main frame's commands through real files.
class FakeShellDocument final : public ShellDocument {
public:
  struct Station {
    NewStationSpec spec;
    std::string body = "empty";
  };
  std::vector<Station> stations;
  // -1 means no station is selected; ImportProgram and ExportProgram then throw std::out_of_range
  // from at().
  int current = -1;
  bool modified = false;

  int StationCount() const override { return static_cast<int>(stations.size()); }
  std::string StationName(int p) const override { return stations.at(p).spec.strName; }
  int StationKind(int p) const override { return stations.at(p).spec.nKind; }
  int StationIndex(int p) const override { return p; }
  int CurrentStation() const override { return current; }
  CProgramBase* StationProgram(int) override { return nullptr; }
  bool AddStation(const NewStationSpec& spec) override {
    Station s{spec};
    // The import is read before the station is stored, so an unreadable file leaves the list as it
    // was.
    if (!spec.strImportPath.empty() && !ReadFile(spec.strImportPath, s.body)) return false;
    stations.push_back(s);
    return true;
  }
  void SelectStation(int p) override { current = p; }
  void RemoveStation(int p) override { stations.erase(stations.begin() + p); }
  bool SaveProject(const std::string& path) override {
    std::ofstream out(path);
    for (const Station& s : stations)
      out << s.spec.strName << '\t' << s.spec.nKind << '\t' << s.spec.nModel << '\t' << s.spec.nGeneration
          << '\t' << s.body << '\n';
    return static_cast<bool>(out);
  }
  bool LoadProject(const std::string& path) override {
    std::ifstream in(path);
    if (!in) return false;
    // Lines are gathered here first, so a refused file leaves the open stations, selection and
    // flag untouched.
    std::vector<Station> read;
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      Station s;
      std::getline(fields, s.spec.strName, '\t');
      fields >> s.spec.nKind >> s.spec.nModel >> s.spec.nGeneration;
      // Extraction stops at the tab after the generation; without skipping it the body would begin
      // with that tab.
      fields.ignore();
      std::getline(fields, s.body);
      if (!fields && s.body.empty()) return false;
      read.push_back(s);
    }
    // A file without lines is refused, so a project saved with no stations does not load again.
    if (read.empty()) return false;
    stations = std::move(read);
    current = 0;
    modified = false;
    return true;
  }
  bool ImportProgram(const std::string& path, const std::function<void()>& beforeReplace = {}) override {
    std::string body;
    if (!ReadFile(path, body)) return false;
    // Runs only once the file has been read, while the old body is still in place.
    if (beforeReplace) beforeReplace();
    stations.at(current).body = std::move(body);
    return true;
  }
  bool ExportProgram(const std::string& path) override {
    std::ofstream out(path);
    out << stations.at(current).body << '\n';
    return static_cast<bool>(out);
  }
  bool IsModified() const override { return modified; }
  void SetModifiedFlag(bool m) override { modified = m; }

  // Takes the first line only, which is what ExportProgram writes; an empty file succeeds with an
  // empty body, and an unopened one leaves `into` alone.
  static bool ReadFile(const std::string& path, std::string& into) {
    std::ifstream in(path);
    if (!in) return false;
    std::getline(in, into);
    return true;
  }
};

}  // namespace qm::tests

#endif
