/*
 * Tests how a project document adds, loads, saves, imports and exports ladder and FBD stations.
 * The tests build documents on the shipped catalogue, pass programs between them through files in
 * a temporary folder, and then look at the station list, the programs and the reported messages.
 * The refusal tests note the state first and expect to find it again after the failed call.
 * Messages of all documents in a test land in one list, so its content depends on the order of the
 * steps.
 */
#include <core/app/CQM3DocShellDocument.h>
#include <support/TestPaths.h>

#include <core/app/CQM3Doc.h>
#include <core/app/LadProgramFile.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadProgramBody.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <support/FilledFbdProgram.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

const std::string kCatalogue = ::qm::tests::ShippedCatalogueDir();

class CQM3DocShellDocumentTest : public ::testing::Test {
protected:
  // The pointer is global and would otherwise carry over from whatever ran before in the same
  // process.
  CQM3DocShellDocumentTest() { g_pFontFile = nullptr; }

  // The callback holds this fixture, so a document must not outlive it. A helper document that
  // complains fills the same list as the document under test.
  std::unique_ptr<CQM3DocShellDocument> MakeDocument() {
    return std::make_unique<CQM3DocShellDocument>(kCatalogue,
                                                  [this](const std::string& text) { messages.push_back(text); });
  }

  /// Appends an empty ladder station and makes it current.
  static CLADProgram& AddLadder(CQM3DocShellDocument& doc, const std::string& name, int generation, int model) {
    NewStationSpec spec;
    // The index equals the current count, which puts the station at the end; after the add that
    // place is StationCount() - 1.
    spec.nIndex = doc.StationCount();
    spec.strName = name;
    spec.nGeneration = generation;
    spec.nModel = model;
    EXPECT_TRUE(doc.AddStation(spec));
    doc.SelectStation(doc.StationCount() - 1);
    // The kind is left at its default, a ladder program, and the unchecked cast relies on that. An
    // import may replace the program, so the reference should not be used across one.
    return static_cast<CLADProgram&>(*doc.StationProgram(doc.StationCount() - 1));
  }

  /// Puts a contact and a coil of the letter on each of the first lines.
  static void Draw(CLADProgram& program, char coil, int lines) {
    for (int line = 0; line < lines; ++line) {
      const int base = program.LineOffset(line);
      const LadderCell contact = ContactCell('I', line + 1, line % 2 == 1);
      const LadderCell output = CoilCell(CoilPrefix::Normal, coil, line + 1);
      std::ranges::copy(contact, program.m_grid.begin() + base);
      // The coil goes into the last four bytes of the line: with 40 bytes per line it starts at
      // base + 36.
      std::ranges::copy(output, program.m_grid.begin() + base + program.m_bytesPerLine - 4);
    }
    // The cells were copied straight into the grid, so the usage has to be counted anew.
    program.RecountUsage();
  }

  static bool SameLines(const CLADProgram& a, const CLADProgram& b, int lines) {
    const auto length = static_cast<std::ptrdiff_t>(lines * a.m_bytesPerLine);
    // The line widths are compared first, since the same number of bytes covers the same lines
    // only when they agree. The second grid must hold at least that many lines.
    return a.m_bytesPerLine == b.m_bytesPerLine && std::equal(a.m_grid.begin(), a.m_grid.begin() + length, b.m_grid.begin());
  }

  /// A program file holding three drawn lines of a station of the generation.
  std::string ProgramFile(const std::string& name, int generation, int model = 0) {
    // A document of its own makes the file, so the one under test never sees the source station.
    auto source = MakeDocument();
    Draw(AddLadder(*source, "source", generation, model), 'Q', 3);
    const std::string path = dir.file(name);
    EXPECT_TRUE(source->ExportProgram(path));
    return path;
  }

  bool Mentions(const std::string& part) const {
    return std::ranges::any_of(messages, [&](const std::string& m) { return m.find(part) != std::string::npos; });
  }

  // gtest builds a new fixture for each test, so files and messages do not pass from one test to
  // the next.
  TempDir dir;
  std::vector<std::string> messages;
};

TEST_F(CQM3DocShellDocumentTest, AddsLadderAndFbdStationsOfEitherGeneration) {
  auto doc = MakeDocument();
  struct Case {
    int generation;
    int model;
    int lines;
  };
  for (const Case& c : {Case{0, 1, 600}, Case{1, 2, 300}}) {
    const CLADProgram& p = AddLadder(*doc, "st" + std::to_string(c.generation), c.generation, c.model);
    EXPECT_EQ(p.m_nGeneration, c.generation);
    EXPECT_EQ(p.m_nModelNumber, c.model);
    EXPECT_EQ(p.m_lineCount, c.lines);
  }
  NewStationSpec spec;
  spec.nIndex = 99;  // beyond the end: appended and renumbered
  spec.strName = "last";
  ASSERT_TRUE(doc->AddStation(spec));
  EXPECT_EQ(doc->StationIndex(2), 2);
  EXPECT_EQ(doc->StationName(2), "last");

  spec.nKind = kProgramFbd;
  // Both stations go in at position 1, so the second pushes the first to 2. With the three
  // stations already there that makes five, and "last" moves from 2 to 4.
  for (const auto& [generation, model] : {std::pair{0, 4}, {1, 7}}) {
    spec.nGeneration = generation;
    spec.nModel = model;
    spec.nIndex = 1;  // before the second station
    ASSERT_TRUE(doc->AddStation(spec));
    EXPECT_EQ(doc->StationKind(1), kProgramFbd);
    const auto* fbd = dynamic_cast<const CFBDProgram*>(doc->StationProgram(1));
    ASSERT_NE(fbd, nullptr);
    EXPECT_EQ(fbd->m_nGeneration, generation);
    EXPECT_EQ(fbd->m_nModelNumber, model);
  }
  EXPECT_EQ(doc->StationCount(), 5);
  EXPECT_EQ(doc->StationIndex(4), 4);
  EXPECT_TRUE(messages.empty());
  // Positions outside the list answer without touching it.
  EXPECT_EQ(doc->StationName(5), "");
  EXPECT_EQ(doc->StationKind(-1), -1);
  EXPECT_EQ(doc->StationProgram(5), nullptr);
}

TEST_F(CQM3DocShellDocumentTest, LoadReplacesTheStationsByTheSavedOnes) {
  auto saved = MakeDocument();
  AddLadder(*saved, "Pump", 0, 1);
  AddLadder(*saved, "Fan", 1, 2);
  saved->SetModifiedFlag(true);
  const std::string path = dir.file("plant.kxp");
  ASSERT_TRUE(saved->SaveProject(path));
  EXPECT_FALSE(saved->IsModified());

  auto doc = MakeDocument();
  // This station and the modified flag are there to be swept away: two stations and an unmodified
  // project must remain, not three stations.
  AddLadder(*doc, "old", 0, 0);
  doc->SetModifiedFlag(true);
  ASSERT_TRUE(doc->LoadProject(path)) << messages.front();
  ASSERT_EQ(doc->StationCount(), 2);
  EXPECT_EQ(doc->CurrentStation(), 0);
  EXPECT_FALSE(doc->IsModified());
  // Station i was saved with generation i and model i + 1, so stations in the wrong order or
  // swapped values would show.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(doc->StationName(i), saved->StationName(i));
    EXPECT_EQ(doc->StationIndex(i), i);
    EXPECT_EQ(doc->StationKind(i), 0);
    EXPECT_EQ(doc->StationProgram(i)->m_nGeneration, i);
    EXPECT_EQ(doc->StationProgram(i)->m_nModelNumber, i + 1);
  }
  EXPECT_EQ(doc->Document().GetCurrentProgram(), doc->StationProgram(0));
  EXPECT_TRUE(messages.empty());
}

TEST_F(CQM3DocShellDocumentTest, FailedLoadLeavesTheProjectAsItWas) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"missing.kxp", ""}, {"garbage.kxp", "not a project"}, {"empty.kxp", ""}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // The missing file is only named and never written; the other two exist, one with text that is
    // no project and one without a byte.
    const std::string path = name == "missing.kxp" ? dir.file(name) : dir.write(name, bytes);
    auto doc = MakeDocument();
    AddLadder(*doc, "a", 0, 0);
    // The address is kept to show later that the very same program object is still current, not an
    // equal copy.
    CProgramBase* second = &AddLadder(*doc, "b", 1, 0);
    doc->SetModifiedFlag(true);
    messages.clear();
    EXPECT_FALSE(doc->LoadProject(path));
    // The reason is kept for the main frame's one message, not shown here.
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(doc->LoadError().find(path), std::string::npos) << doc->LoadError();
    EXPECT_EQ(doc->StationCount(), 2);
    EXPECT_EQ(doc->CurrentStation(), 1);
    EXPECT_EQ(doc->Document().GetCurrentProgram(), second);
    EXPECT_TRUE(doc->IsModified());
  }
  // A fresh document, as the main frame opens into, keeps no station.
  auto fresh = MakeDocument();
  EXPECT_FALSE(fresh->LoadProject(dir.file("missing.kxp")));
  EXPECT_EQ(fresh->StationCount(), 0);
  EXPECT_EQ(fresh->CurrentStation(), -1);
}

TEST_F(CQM3DocShellDocumentTest, ImportReplacesTheProgramAndKeepsTheStationsModelAndGeneration) {
  struct Case {
    int fileGeneration;
    int stationGeneration;
  };
  // Equal generations, and a generation 1 file into a generation 0 station. The opposite pair, 0
  // into 1, is among the refused imports below.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{1, 0}}) {
    // The trace shows both values as digits: 10 is a generation 1 file in a generation 0 station.
    SCOPED_TRACE(c.fileGeneration * 10 + c.stationGeneration);
    const std::string file = ProgramFile("in.vrl", c.fileGeneration);
    auto doc = MakeDocument();
    AddLadder(*doc, "first", 0, 0);
    const CLADProgram& before = AddLadder(*doc, "target", c.stationGeneration, 2);
    // Taken as plain values, because the import may replace the program that the reference stands
    // for; afterwards the program is fetched anew.
    const int modelCode = before.m_nModelCode;
    const int lineLimit = before.m_lineLimit;
    const int lines = before.m_lineCount;
    ASSERT_TRUE(doc->ImportProgram(file)) << (messages.empty() ? "" : messages.back());

    CLADProgram* now = doc->Document().GetCurrentLadProgram();
    ASSERT_EQ(now, doc->StationProgram(1));
    EXPECT_EQ(now->m_nGeneration, c.stationGeneration);
    EXPECT_EQ(now->m_nModelNumber, 2);
    EXPECT_EQ(now->m_nModelCode, modelCode);
    EXPECT_EQ(now->m_lineCount, lines);
    EXPECT_EQ(now->m_rowsInUse, lines);
    EXPECT_EQ(now->m_lineLimit, lineLimit);
    EXPECT_EQ(now->m_bImporting, 0);

    // What was imported is what gets exported, as the program file has it.
    const std::string out = dir.file("out.vrl");
    ASSERT_TRUE(doc->ExportProgram(out));
    CLADProgram reread(kCatalogue);
    ASSERT_TRUE(LadProgramFile::Load(out, reread, {}).bOk);
    CLADProgram original(kCatalogue);
    ASSERT_TRUE(LadProgramFile::Load(file, original, {}).bOk);
    // Three lines are all that ProgramFile draws. The rest is left out, since programs of
    // different generations can differ in their number of lines.
    EXPECT_TRUE(SameLines(reread, original, 3));
    EXPECT_EQ(reread.m_nGeneration, c.stationGeneration);
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(CQM3DocShellDocumentTest, RefusedImportLeavesTheStationAsItWas) {
  // One valid generation 0 file serves several cases, so there only the station can be the reason
  // for the refusal. Cut in half, it also makes the damaged file.
  const std::string current = ProgramFile("current.vrl", 0);
  std::ifstream in(current, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string path;
    int stationGeneration;
    std::function<void(CLADProgram&)> prepare;
    std::string mentions;
  };
  const Case cases[] = {
      {"missing file", dir.file("none.vrl"), 0, nullptr, "none.vrl"},
      {"cut short", dir.write("cut.vrl", bytes.substr(0, bytes.size() / 2)), 0, nullptr, "damaged"},
      {"current generation into previous", current, 1, nullptr, LoadString(LadProgramBody::kQm3IntoStandardTextId)},
      {"linked station", current, 0, [](CLADProgram& p) { p.m_bLinked = 1; }, "linked"},
      {"monitored station", current, 0, [](CLADProgram& p) { p.m_bMonitoring = 1; }, "monitored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = MakeDocument();
    CLADProgram& station = AddLadder(*doc, "target", c.stationGeneration, 0);
    Draw(station, 'M', 2);
    // Cases without a preparation hold an empty std::function, which would throw if called.
    if (c.prepare) c.prepare(station);
    // Copied after the preparation, so the comparison at the end shows only what the import did.
    std::vector<std::uint8_t> grid(station.m_grid.begin(), station.m_grid.end());
    messages.clear();
    EXPECT_FALSE(doc->ImportProgram(c.path));
    // An assertion and not an expectation: front() on an empty list would be undefined.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find(c.mentions), std::string::npos) << messages.front();
    EXPECT_EQ(doc->StationProgram(0), &station);
    EXPECT_EQ(doc->Document().GetCurrentLadProgram(), &station);
    EXPECT_TRUE(std::ranges::equal(grid, station.m_grid));
  }
}

TEST_F(CQM3DocShellDocumentTest, ExportRefusesDuplicateCoils) {
  auto doc = MakeDocument();
  Draw(AddLadder(*doc, "twice", 0, 0), 'T', 2);
  CLADProgram& program = *doc->Document().GetCurrentLadProgram();
  // Draw gave the lines coils T 1 and T 2. Overwriting the second makes both lines drive T 1, the
  // coil the message has to name as T01.
  std::ranges::copy(CoilCell(CoilPrefix::Normal, 'T', 1), program.m_grid.begin() + program.LineOffset(1) + program.m_bytesPerLine - 4);
  program.RecountUsage();
  EXPECT_FALSE(doc->MayExportProgram());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages.front().find("T01"), std::string::npos) << messages.front();
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program as its own SaveToFile writes it; an exported file must match it byte for byte, so it
// can carry no header or trailer around it.
std::vector<std::uint8_t> BodyOf(CFBDProgram& program) {
  Archive::Writer w;
  program.SaveToFile(w);
  return w.release();
}

TEST_F(CQM3DocShellDocumentTest, FbdStationsExportAndImportProgramFilesAndKeepTheirModel) {
  auto doc = MakeDocument();
  ProgramEntry filled;
  filled.nKind = kProgramFbd;
  filled.strName = "blocks";
  filled.pProgram = MakeFilledFbdProgram(kCatalogue, true);
  // Model 5 differs from the models 8 and 2 chosen below, so a model carried over from the source
  // would be noticed.
  filled.pProgram->m_nModelNumber = 5;
  doc->Document().InsertProgram(0, std::move(filled));
  doc->SelectStation(0);
  auto& source = static_cast<CFBDProgram&>(*doc->StationProgram(0));
  const std::string out = dir.file("blocks.vrf");
  // An existing longer file is replaced as a whole.
  dir.write("blocks.vrf", std::string(100000, 'x'));
  ASSERT_TRUE(doc->ExportProgram(out));
  // Any of the 100000 old bytes left behind the program would make the two differ in length.
  EXPECT_EQ(FileBytes(out), BodyOf(source));

  // Into an FBD station of the other generation and another model: the
  // diagram comes in, the station keeps its model and generation.
  NewStationSpec spec;
  spec.nIndex = 1;
  spec.strName = "target";
  spec.nKind = kProgramFbd;
  spec.nGeneration = 1;
  spec.nModel = 8;
  ASSERT_TRUE(doc->AddStation(spec));
  doc->SelectStation(1);
  ASSERT_TRUE(doc->ImportProgram(out)) << (messages.empty() ? "" : messages.back());
  const auto& imported = static_cast<const CFBDProgram&>(*doc->StationProgram(1));
  EXPECT_EQ(imported.m_nGeneration, 1);
  EXPECT_EQ(imported.m_nModelNumber, 8);
  // The device code has to belong to the station's model 8, not to the source's model 5.
  EXPECT_EQ(imported.m_nModelCode, imported.DeviceCodeOfModel(8));
  EXPECT_EQ(imported.m_Blocks.GetCount(), source.m_Blocks.GetCount());
  EXPECT_EQ(imported.m_astrTitle[0], source.m_astrTitle[0]);
  // The imported program marks the project modified when it changes on its own.
  doc->Document().SetModifiedFlag(false);
  auto& station = static_cast<CFBDProgram&>(*doc->StationProgram(1));
  // The change is made on the program itself and not through the document, so the flag can only
  // rise if the imported program is tied to its document.
  station.SetInputSource(station.m_Blocks.m_aItems.front().get(), 1, 37, 5, {640, 480});
  EXPECT_TRUE(doc->Document().IsModified());

  // A new station made from the file takes the model and generation chosen.
  spec.nIndex = 2;
  // The spec still carries the FBD kind and the name of the station before.
  spec.nGeneration = 0;
  spec.nModel = 2;
  spec.strImportPath = out;
  ASSERT_TRUE(doc->AddStation(spec));
  const auto& made = static_cast<CFBDProgram&>(*doc->StationProgram(2));
  EXPECT_EQ(made.m_nModelNumber, 2);
  EXPECT_EQ(made.m_Wires.m_nCount, source.m_Wires.m_nCount);
  EXPECT_TRUE(messages.empty());
}

TEST_F(CQM3DocShellDocumentTest, RefusedFbdProgramFilesChangeNothing) {
  auto doc = MakeDocument();
  NewStationSpec spec;
  spec.strName = "blocks";
  spec.nKind = kProgramFbd;
  ASSERT_TRUE(doc->AddStation(spec));
  doc->SelectStation(0);
  const CProgramBase* before = doc->StationProgram(0);
  Archive::Writer cut;
  MakeFilledFbdProgram(kCatalogue, true)->SaveToFile(cut);
  std::vector<std::uint8_t> half = cut.release();
  // Half of a real program begins as it should and fails only by ending too early, unlike the
  // plain text file.
  half.resize(half.size() / 2);
  const std::string cutPath = dir.file("cut.vrf");
  std::ofstream(cutPath, std::ios::binary).write(reinterpret_cast<const char*>(half.data()),
                                                  static_cast<std::streamsize>(half.size()));
  // Text, a cut program, a ladder program where a diagram is expected, and a path without a file.
  for (const std::string& path : {dir.write("text.vrf", "not a program"), cutPath, ProgramFile("ladder.vrl", 0),
                                  dir.file("missing.vrf")}) {
    SCOPED_TRACE(path);
    // The AddStation of the round before and the making of the files may have reported too; the
    // count below is for the import alone.
    messages.clear();
    EXPECT_FALSE(doc->ImportProgram(path));
    EXPECT_EQ(doc->StationProgram(0), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(path), std::string::npos) << messages[0];
    spec.strImportPath = path;
    // The same file as the source of a new station: the add must fail as a whole and leave no
    // empty station behind.
    EXPECT_FALSE(doc->AddStation(spec));
    EXPECT_EQ(doc->StationCount(), 1);
  }
}

TEST_F(CQM3DocShellDocumentTest, NewStationFromAProgramFileTakesTheChosenModelAndGeneration) {
  auto doc = MakeDocument();
  AddLadder(*doc, "first", 0, 0);
  auto reference = MakeDocument();
  // A station added without a file tells which model number the choice of model 2 leads to.
  const int model = AddLadder(*reference, "model", 0, 2).m_nModelNumber;
  NewStationSpec spec;
  spec.nIndex = 1;
  spec.strName = "imported";
  spec.nGeneration = 0;  // an older program grows into the station chosen
  spec.nModel = 2;
  spec.strImportPath = ProgramFile("old.vrl", 1);
  ASSERT_TRUE(doc->AddStation(spec)) << (messages.empty() ? "" : messages.back());
  const auto& program = static_cast<const CLADProgram&>(*doc->StationProgram(1));
  EXPECT_EQ(program.m_nGeneration, 0);
  EXPECT_EQ(program.m_nModelNumber, model);
  // ProgramFile made its program with model 0, so a number other than 0 shows that the chosen
  // model won over the file's.
  EXPECT_NE(model, 0);
  CLADProgram original(kCatalogue);
  ASSERT_TRUE(LadProgramFile::Load(spec.strImportPath, original, {}).bOk);
  EXPECT_TRUE(SameLines(program, original, 3));

  // The rest of the spec is the one that just worked, so the file is the only reason to refuse.
  spec.strImportPath = dir.write("bad.vrl", "no program");
  EXPECT_FALSE(doc->AddStation(spec));
  EXPECT_EQ(doc->StationCount(), 2);
  EXPECT_TRUE(Mentions("bad.vrl"));
}

}  // namespace
}  // namespace qm::tests
