// Writes the seed inputs of the fuzz targets: ladder and FBD bodies of both
// generations (and of older formats), and project files with and without
// header, with FBD stations first, in the middle and last, so the fuzzers
// start from valid files.
//
//   fuzz_seeds <LadProgramBodyFuzz corpus> <ProjectFileFuzz corpus>

#include "HmiEditorFuzzRun.h"

#include <core/app/ProjectFile.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/AppGlobals.h>
#include <support/FilledFbdProgram.h>
#include <support/FilledLadProgram.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

void Save(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<qm::CLADProgram> Empty(bool current, bool fiveContact) {
  auto p = std::make_unique<qm::CLADProgram>(kCatalogue);
  p->m_nGeneration = current ? 0 : 1;
  p->m_bFiveContact = fiveContact ? 1 : 0;
  const std::string_view h = current ? qm::LadProgramBody::kCurrentHeader : qm::LadProgramBody::kPreviousHeader;
  std::copy_n(h.begin(), p->m_acHeader.size(), p->m_acHeader.begin());
  p->SetupDimensions();
  return p;
}

Bytes Body(qm::CLADProgram& p) {
  qm::Archive::Writer w;
  qm::LadProgramBody::Write(p, w);
  return w.release();
}

qm::ProgramEntry Station(std::unique_ptr<qm::CLADProgram> p, const std::string& name) {
  qm::ProgramEntry e;
  e.nKind = qm::kProgramLadder;
  e.strName = name;
  e.pProgram = std::move(p);
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <body corpus> <project corpus> [reference corpus]\n", argv[0]);
    return 2;
  }
  qm::g_pFontFile = nullptr;
  const std::filesystem::path bodies = argv[1];
  const std::filesystem::path projects = argv[2];
  std::filesystem::create_directories(bodies);
  std::filesystem::create_directories(projects);

  // The body target reads all but the last byte; 1 opens as in a project.
  const auto bodySeed = [&](const std::string& name, qm::CLADProgram& p) {
    Bytes b = Body(p);
    b.push_back(1);
    Save(bodies, name, b);
  };
  for (bool current : {true, false}) {
    for (bool five : {false, true}) {
      const std::string tag = std::string(current ? "qm3" : "qm2") + (five ? "-5" : "-3");
      bodySeed("empty-" + tag, *Empty(current, five));
      bodySeed("filled-" + tag, *qm::tests::MakeFilledLadProgram(kCatalogue, current, five));
    }
  }
  for (const char* header : {" PQM3 Ver:3.29", " PQM3 Ver:3.03", " ABCD Ver:4.29"}) {
    auto p = Empty(true, false);
    std::copy_n(header, 14, p->m_acHeader.begin());
    bodySeed(std::string("header-") + (header + 10), *p);
  }

  // Inputs the fuzzers found, kept as regression cases beside the others.
  const std::filesystem::path hmiEditor = bodies.parent_path() / "HmiEditorFuzz";
  std::filesystem::create_directories(hmiEditor);
  Save(hmiEditor, "field-line", Bytes(std::begin(qm::fuzz::kHmiEditorFieldLineCase),
                                      std::end(qm::fuzz::kHmiEditorFieldLineCase)));

  // FBD bodies go to the FBD body target's corpus, beside the ladder's.
  const std::filesystem::path fbdBodies = bodies.parent_path() / "FbdProgramBodyFuzz";
  std::filesystem::create_directories(fbdBodies);
  // The editor's target takes three bytes of choices before a body.
  const std::filesystem::path fbdEdits = bodies.parent_path() / "FbdDiagramEditFuzz";
  std::filesystem::create_directories(fbdEdits);
  for (bool current : {true, false}) {
    auto fbd = qm::tests::MakeFilledFbdProgram(kCatalogue, current);
    qm::Archive::Writer w;
    fbd->SaveToFile(w);
    const Bytes body = w.release();
    Save(fbdBodies, current ? "filled-fbd-qm3" : "filled-fbd-qm2", body);
    for (const std::uint8_t choices : {0, 1, 2, 3}) {
      Bytes edit{choices, static_cast<std::uint8_t>(current ? 7 : 12), 5};
      edit.insert(edit.end(), body.begin(), body.end());
      Save(fbdEdits, std::string(current ? "edit-qm3-" : "edit-qm2-") + std::to_string(choices), edit);
    }
  }
  // Older versions: the same body under older headers of the same length, so
  // that the fuzzer meets every version gate.
  {
    auto fbd = qm::tests::MakeFilledFbdProgram(kCatalogue, true);
    qm::Archive::Writer w;
    fbd->SaveToFile(w);
    const Bytes current = w.release();
    for (const char* header : {"QM3 Ver:3.72", "QM3 Ver:3.50", "DAV Ver:3.45", "QM3 Ver:3.20", "QM3 Ver:2.50"}) {
      Bytes old = current;
      std::copy_n(header, 12, old.begin() + 1);
      Save(fbdBodies, "fbd-" + std::string(header, 3) + "-" + (header + 8), old);
    }
  }

  std::vector<qm::ProgramEntry> two;
  two.push_back(Station(Empty(true, false), "first"));
  two.push_back(Station(Empty(false, true), "second"));
  const Bytes project = qm::ProjectFile::Write(two, "HALM").bytes;
  Save(projects, "two-stations", project);
  // The older layout: the count first, no magic, version or edition code.
  Save(projects, "two-stations-old-layout", Bytes(project.begin() + 12, project.end()));

  // FBD stations of each generation first, in the middle and last.
  const auto fbdStation = [](bool current) {
    qm::ProgramEntry fbd;
    fbd.nKind = qm::kProgramFbd;
    fbd.strName = current ? "fbd-qm3" : "fbd-qm2";
    fbd.pProgram = qm::tests::MakeFilledFbdProgram(kCatalogue, current);
    return fbd;
  };
  for (bool current : {true, false}) {
    for (std::size_t at : {0, 1, 2}) {
      std::vector<qm::ProgramEntry> withFbd;
      withFbd.push_back(Station(Empty(false, false), "ladder"));
      withFbd.push_back(Station(Empty(true, true), "ladder 2"));
      withFbd.insert(withFbd.begin() + static_cast<std::ptrdiff_t>(at), fbdStation(current));
      Save(projects, std::string(current ? "fbd-qm3-at-" : "fbd-qm2-at-") + std::to_string(at),
           qm::ProjectFile::Write(withFbd, current ? "YRE" : "HALM").bytes);
    }
  }

  // Operand references as the relay sends them, and block names.
  if (argc == 4) {
    const std::filesystem::path references = argv[3];
    std::filesystem::create_directories(references);
    for (const char* text : {"1AQ0A", "1AT01", "1A1F", "1V03", "1B123", "01234", "1X05", "Ai08",
                             "NQ0F", "V02"})
      Save(references, text, Bytes(text, text + std::string_view(text).size()));
  }
  return 0;
}
