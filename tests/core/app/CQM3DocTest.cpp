/*
 * Exercises the document that holds the station programs of a project: its list operations, and
 * how it writes the list to a file and reads it back. Many tests build stations with the helpers,
 * insert and renumber them, save into the fixture's temporary folder, load the result into a
 * second document and compare fields or whole file bytes. Failure tests patch or cut a good file
 * at known offsets, then check the error text. The documents share the catalogue path and the
 * global font pointer, which the fixture clears before each test.
 */
#include <core/app/CQM3Doc.h>
#include <support/TestPaths.h>

#include <core/app/ProjectFile.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/AppGlobals.h>
#include <support/FilledFbdProgram.h>
#include <support/FilledLadProgram.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {
namespace {

const std::string kCQM3DocCatalogue = ::qm::tests::ShippedCatalogueDir();
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as an empty vector, not as an error. Two missing files would
// therefore compare equal, so the round-trip tests assert that the save worked before they compare
// bytes.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  // Truncation matters because the refusal test reuses one path for its cases: without it, the
  // tail of a longer case would survive behind a shorter one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The entry owns its program through a unique pointer, so it can only be moved into the document.
// The index is left unset here; tests that depend on it call RenumberPrograms after inserting.
ProgramEntry LadderStation(bool current, bool fiveContact, const std::string& name, int seed) {
  ProgramEntry e;
  e.nKind = kProgramLadder;
  e.strName = name;
  e.pProgram = MakeFilledLadProgram(kCQM3DocCatalogue, current, fiveContact, seed);
  return e;
}

std::vector<std::string> Names(const CQM3Doc& doc) {
  std::vector<std::string> names;
  for (const ProgramEntry& e : doc.m_Programs) names.push_back(e.strName);
  return names;
}

class CQM3DocTest : public ::testing::Test {
protected:
  // GoogleTest constructs a new fixture for each test, so a font pointer set during one test does
  // not carry over into the next.
  CQM3DocTest() { g_pFontFile = nullptr; }

  /// A project of a QM2 3-contact and a QM3 5-contact station, saved: the
  /// second station starts right where the QM2 body ends.
  std::string SaveTwoStations(const std::string& name = "two.kxp") {
    CQM3Doc doc(kCQM3DocCatalogue);
    doc.InsertProgram(0, LadderStation(false, false, "Pump", 1));
    doc.InsertProgram(1, LadderStation(true, true, "Valve", 2));
    doc.RenumberPrograms();
    const std::string path = dir.file(name);
    const ProjectResult saved = doc.SaveProject(path);
    // An EXPECT is used because the ASSERT macros return without a value and so do not compile in
    // a function that returns a string. After a failed save the path is still returned, and the
    // caller fails later when it reads the file.
    EXPECT_TRUE(saved.bOk) << saved.strError;
    return path;
  }

  /// A document holding one new program, current, as New Project leaves it.
  static void StartWith(CQM3Doc& doc, const std::string& name, int kind) {
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without a
    // selected program. That is why callers that use the program check its pointer first.
    ASSERT_TRUE(doc.AddProgram(0, name, kind));
    doc.SelectProgram(0);
  }

  TempDir dir;
};

// --- program list ------------------------------------------------------------

TEST_F(CQM3DocTest, NewLadderProgramsGetTheDimensionsOfTheirGeneration) {
  struct Case {
    int generation;
    int lines;
    int limit;
    const char* header;
  };
  // The generation chooses the size: 0 gives 600 lines with a limit of 1500, and 1 gives 300 lines
  // with a limit of 800. A new program has all its lines in use and four free cells per line, so
  // 600 lines give 2400 cells and 300 give 1200.
  for (const Case& c : {Case{0, 600, 1500, " PQM3 Ver:3.75"}, Case{1, 300, 800, " VD05 Ver:4.30"}}) {
    CQM3Doc doc(kCQM3DocCatalogue);
    doc.m_nNewGeneration = c.generation;
    doc.m_nNewModel = 2;
    StartWith(doc, "station0", kProgramLadder);
    CLADProgram* p = doc.GetCurrentLadProgram();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_lineCount, c.lines);
    EXPECT_EQ(p->m_lineLimit, c.limit);
    EXPECT_EQ(p->m_rowsInUse, c.lines);
    EXPECT_EQ(p->m_freeCells, c.lines * 4);
    EXPECT_EQ(p->m_nModelNumber, 2);
    // The expected headers are 14 characters long including the leading blank, and only that much
    // of the array is compared.
    EXPECT_EQ(std::string(p->m_acHeader.data(), 14), c.header);
    EXPECT_EQ(doc.m_Programs[0].strName, "station0");
  }
}

TEST_F(CQM3DocTest, NewFbdProgramsHaveTheChosenModelAndGenerationAndKeepThemInTheFile) {
  for (const auto& [generation, model] : {std::pair{0, 3}, {1, 9}}) {
    CQM3Doc doc(kCQM3DocCatalogue);
    doc.m_nNewGeneration = generation;
    doc.m_nNewModel = model;
    StartWith(doc, "fbd", kProgramFbd);
    const auto* p = dynamic_cast<const CFBDProgram*>(doc.GetCurrentProgram());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(doc.IsCurrentFbd(), 1);
    EXPECT_EQ(p->m_nGeneration, generation);
    EXPECT_EQ(p->m_nModelNumber, model);
    // The model code is derived from the model number through the program's own lookup, so the two
    // must agree. The reloaded program is compared with this code further down.
    EXPECT_EQ(p->m_nModelCode, p->DeviceCodeOfModel(model));
    EXPECT_EQ(p->m_Blocks.GetCount(), 0);

    const std::string path = dir.file("fbd.kxp");
    ASSERT_TRUE(doc.SaveProject(path).bOk);
    CQM3Doc loaded(kCQM3DocCatalogue);
    const ProjectResult r = loaded.LoadProject(path);
    ASSERT_TRUE(r.bOk) << r.strError;
    EXPECT_TRUE(r.warnings.empty());
    // Nothing is selected after loading: LoadProject itself makes a station current.
    const CProgramBase* again = loaded.GetCurrentProgram();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_nGeneration, generation);
    EXPECT_EQ(again->m_nModelNumber, model);  // not the new program's default
    EXPECT_EQ(again->m_nModelCode, p->m_nModelCode);
  }
}

TEST_F(CQM3DocTest, AddSelectAndRemoveKeepTheCurrentStation) {
  CQM3Doc doc(kCQM3DocCatalogue);
  ASSERT_TRUE(doc.AddProgram(0, "a", kProgramLadder));
  ASSERT_TRUE(doc.AddProgram(9, "c", kProgramLadder));  // beyond the end: appended
  ASSERT_TRUE(doc.AddProgram(1, "b", kProgramLadder));  // inserted before position 1
  // The third call asks for position 1 while "c" stands there, so "c" moves on to position 2. It
  // keeps the index 9 it was added with, because adding does not renumber the list.
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(doc.m_Programs[2].nIndex, 9);  // until the next renumbering
  EXPECT_EQ(doc.RenumberPrograms(), 3);

  EXPECT_EQ(doc.SelectProgram(2), 1);
  CLADProgram* c = doc.GetCurrentLadProgram();
  // The return value is 1 here as it was for the valid position, so only the current position
  // shows that the call was ignored.
  EXPECT_EQ(doc.SelectProgram(7), 1);  // outside: nothing changes
  EXPECT_EQ(doc.m_nCurrent, 2);

  doc.RemoveProgram(0);  // before the current station
  // The selection follows the station, not the position: with "a" gone, "c" moves from 2 to 1 and
  // the same program object stays current. Its index is also 1 now, so removal renumbers what is
  // left.
  EXPECT_EQ(doc.m_nCurrent, 1);
  EXPECT_EQ(doc.GetCurrentLadProgram(), c);
  EXPECT_EQ(doc.m_Programs[1].nIndex, 1);

  doc.RemoveProgram(1);  // the current station itself
  // Removing the current station selects no neighbour. The position becomes -1 and the ladder
  // pointer null, although "b" is still in the list.
  EXPECT_EQ(doc.m_nCurrent, -1);
  EXPECT_EQ(doc.GetCurrentLadProgram(), nullptr);
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"b"}));
}

TEST_F(CQM3DocTest, CurrentLadderProgramIsNoneWhileAnFbdStationIsCurrent) {
  CQM3Doc doc(kCQM3DocCatalogue);
  ASSERT_TRUE(doc.AddProgram(0, "ladder", kProgramLadder));
  ProgramEntry fbd;
  fbd.nKind = kProgramFbd;
  fbd.pProgram = std::make_unique<CFBDProgram>(kCQM3DocCatalogue);
  doc.InsertProgram(1, std::move(fbd));
  doc.SelectProgram(0);
  ASSERT_NE(doc.GetCurrentLadProgram(), nullptr);
  doc.SelectProgram(1);
  // Null here means "not a ladder program", not "nothing selected"; code that works on any kind of
  // station has to use GetCurrentProgram.
  EXPECT_EQ(doc.GetCurrentLadProgram(), nullptr);
  EXPECT_EQ(doc.IsCurrentFbd(), 1);
}

// --- project file ------------------------------------------------------------

TEST_F(CQM3DocTest, ProjectWithBothGenerationsRoundTrips) {
  const std::string path = SaveTwoStations();
  CQM3Doc doc(kCQM3DocCatalogue);
  // The flag is set beforehand so that the later check proves that a successful load clears it.
  doc.SetModifiedFlag(true);
  const ProjectResult loaded = doc.LoadProject(path);
  ASSERT_TRUE(loaded.bOk) << loaded.strError;
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"Pump", "Valve"}));
  EXPECT_EQ(doc.m_nCurrent, 0);
  for (int i = 0; i < 2; ++i) {
    const ProgramEntry& e = doc.m_Programs[static_cast<std::size_t>(i)];
    EXPECT_EQ(e.nIndex, i);
    EXPECT_EQ(e.nKind, kProgramLadder);
    EXPECT_EQ(e.pProgram->IsQM3Family(), i == 1);
  }
  EXPECT_EQ(static_cast<CLADProgram&>(*doc.m_Programs[1].pProgram).m_bFiveContact, 1);

  const std::string again = dir.file("again.kxp");
  ASSERT_TRUE(doc.SaveProject(again).bOk);
  // Comparing whole files also catches values that load and save disagree on but that no field
  // check above looks at.
  EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST_F(CQM3DocTest, FileWithoutHeaderLoads) {
  const Bytes withHeader = ReadAll(SaveTwoStations());
  // The older layout starts with the count: drop magic, version and edition.
  const std::string old = dir.file("old.kxp");
  // The three dropped values take four bytes each, 12 in all, so the station count moves from byte
  // 12 to byte 0.
  WriteAll(old, Bytes(withHeader.begin() + 12, withHeader.end()));
  CQM3Doc doc(kCQM3DocCatalogue);
  const ProjectResult loaded = doc.LoadProject(old);
  ASSERT_TRUE(loaded.bOk) << loaded.strError;
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"Pump", "Valve"}));
}

TEST_F(CQM3DocTest, RefusedFileNamesFileAndStationAndLeavesTheProjectAsItWas) {
  const Bytes good = ReadAll(SaveTwoStations());
  // The records are located by offset. The first starts at byte 16, after the 12-byte header and
  // the 4-byte count. Within a record the name starts at 4, the kind at 260 and the program body
  // at 264.
  const std::size_t secondRecord = [&] {
    // The second record follows the first body: find it by its scrambled name.
    const Bytes name = {'V' ^ ProjectFile::kScrambleKey, 'a' ^ ProjectFile::kScrambleKey};
    // The search takes the first match, so the scrambled pair "Va" must not occur earlier, in the
    // body of "Pump". Stepping back 4 bytes from the name gives the start of the record.
    return static_cast<std::size_t>(std::search(good.begin(), good.end(), name.begin(), name.end()) - good.begin()) - 4;
  }();
  // Integers are stored low byte first, with each byte combined with the key by exclusive or. The
  // value 5 becomes the bytes 5, 0, 0, 0 before scrambling.
  const auto scrambledInt = [](std::int32_t v) {
    Bytes b(4);
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i)) ^ ProjectFile::kScrambleKey;
    return b;
  };
  struct Case {
    const char* name;
    std::function<Bytes()> make;
    const char* mentions;
  };
  // Each case damages one place, and the expected text shows how far the reader got. Cutting 3000
  // bytes off the end leaves the second record whole, so the message can name "Valve"; cutting 100
  // bytes into that record ends inside the name, so only the number is known. The kind of station
  // 1 is at 16 + 260. The replaced body header is copied in unscrambled, unlike the integers.
  const Case cases[] = {
      {"empty", [] { return Bytes{}; }, "too short"},
      {"first value 33", [&] { Bytes b = good; std::ranges::copy(scrambledInt(33), b.begin()); return b; },
       "not a project file"},
      {"no station", [&] { Bytes b = good; std::ranges::copy(scrambledInt(0), b.begin() + 12); return b; },
       "no station"},
      {"cut in station 2", [&] { return Bytes(good.begin(), good.end() - 3000); }, "station 2 \"Valve\""},
      {"cut in record 2", [&] { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(secondRecord) + 100); },
       "station 2"},
      {"unknown kind", [&] { Bytes b = good; std::ranges::copy(scrambledInt(5), b.begin() + static_cast<std::ptrdiff_t>(secondRecord) + 260); return b; },
       "unknown program kind 5"},
      {"ladder body marked fbd", [&] { Bytes b = good; std::ranges::copy(scrambledInt(1), b.begin() + 16 + 260); return b; },
       "station 1 \"Pump\": the FBD program is damaged: at byte"},
      {"bad body header", [&] { Bytes b = good; std::ranges::copy(std::string_view(" VD05 Ver:4.01"), b.begin() + static_cast<std::ptrdiff_t>(secondRecord) + 264); return b; },
       "can't open file!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("bad.kxp");
    WriteAll(path, c.make());
    CQM3Doc doc(kCQM3DocCatalogue);
    // The document starts with a station, a selection and the modified flag, so a load that
    // changed any of them before failing would be noticed below.
    ASSERT_TRUE(doc.AddProgram(0, "kept", kProgramLadder));
    doc.SelectProgram(0);
    doc.SetModifiedFlag(true);
    const ProjectResult loaded = doc.LoadProject(path);
    EXPECT_FALSE(loaded.bOk);
    EXPECT_NE(loaded.strError.find(path), std::string::npos) << loaded.strError;
    EXPECT_NE(loaded.strError.find(c.mentions), std::string::npos) << loaded.strError;
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(doc.m_nCurrent, 0);
    EXPECT_TRUE(doc.IsModified());
  }
}

TEST_F(CQM3DocTest, FailedSaveKeepsTheProjectModifiedAndLeavesNoFileBehind) {
  CQM3Doc doc(kCQM3DocCatalogue);
  StartWith(doc, "station0", kProgramLadder);
  doc.SetModifiedFlag(true);
  // A folder where the project file should be: the rename over it fails.
  const std::string target = dir.file("taken.kxp");
  std::filesystem::create_directories(std::filesystem::path(target) / "inside");
  // The two paths fail differently: the first is occupied by a folder that is not empty, the
  // second lies in a folder that does not exist.
  for (const std::string& path : {target, dir.file("missing/folder/p.kxp")}) {
    const ProjectResult saved = doc.SaveProject(path);
    EXPECT_FALSE(saved.bOk);
    EXPECT_NE(saved.strError.find(path), std::string::npos) << saved.strError;
    EXPECT_TRUE(doc.IsModified());
  }
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(target) / "inside"));
  // The one entry allowed is the folder "taken.kxp" itself. A leftover temporary file, or a newly
  // created "missing" folder, would raise the count to 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(CQM3DocTest, SaveReplacesALongerFileAndClearsTheModifiedFlag) {
  const std::string path = SaveTwoStations();
  const Bytes two = ReadAll(path);
  CQM3Doc doc(kCQM3DocCatalogue);
  StartWith(doc, "only", kProgramLadder);
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.SaveProject(path).bOk);
  EXPECT_FALSE(doc.IsModified());
  // A save that wrote over the old content without shortening the file would leave its size
  // unchanged, so the smaller size shows that the old tail is gone.
  EXPECT_LT(ReadAll(path).size(), two.size());
  CQM3Doc reread(kCQM3DocCatalogue);
  ASSERT_TRUE(reread.LoadProject(path).bOk);
  EXPECT_EQ(Names(reread), (std::vector<std::string>{"only"}));
}

ProgramEntry FbdStation(bool current, const std::string& name) {
  ProgramEntry fbd;
  fbd.nKind = kProgramFbd;
  fbd.strName = name;
  fbd.pProgram = MakeFilledFbdProgram(kCQM3DocCatalogue, current);
  return fbd;
}

TEST_F(CQM3DocTest, FbdStationsFirstInTheMiddleAndLastRoundTrip) {
  for (int at = 0; at < 3; ++at) {
    CQM3Doc doc(kCQM3DocCatalogue);
    doc.InsertProgram(0, LadderStation(false, false, "ladder", 3));
    doc.InsertProgram(1, LadderStation(true, false, "second", 4));
    // Inserting before position "at" gives blocks-ladder-second, ladder-blocks-second and
    // ladder-second-blocks in turn. The FBD station in the middle is built with current set to
    // false, the other two with true, so both forms pass through the file.
    doc.InsertProgram(at, FbdStation(at != 1, "blocks"));
    doc.RenumberPrograms();
    const std::string path = dir.file("fbd" + std::to_string(at) + ".kxp");
    ASSERT_TRUE(doc.SaveProject(path).bOk);

    CQM3Doc loaded(kCQM3DocCatalogue);
    const ProjectResult r = loaded.LoadProject(path);
    ASSERT_TRUE(r.bOk) << at << ": " << r.strError;
    ASSERT_EQ(loaded.m_Programs.size(), 3u);
    const ProgramEntry& fbd = loaded.m_Programs[static_cast<std::size_t>(at)];
    EXPECT_EQ(fbd.nKind, kProgramFbd);
    const auto* program = dynamic_cast<const CFBDProgram*>(fbd.pProgram.get());
    ASSERT_NE(program, nullptr);
    EXPECT_GT(program->m_Blocks.GetCount(), 20);
    const std::string again = dir.file("again.kxp");
    ASSERT_TRUE(loaded.SaveProject(again).bOk);
    EXPECT_EQ(ReadAll(again), ReadAll(path)) << at;
  }
}

TEST_F(CQM3DocTest, AnFbdStationsOwnChangesMarkTheProjectModified) {
  CQM3Doc doc(kCQM3DocCatalogue);
  doc.InsertProgram(0, FbdStation(true, "blocks"));
  // Cleared after the insertion, so that the flag checked below can only come from the program's
  // own change.
  doc.SetModifiedFlag(false);
  auto* inserted = dynamic_cast<CFBDProgram*>(doc.m_Programs[0].pProgram.get());
  // The change is made on the program directly, without calling the document, so the document must
  // be told of it by the program.
  inserted->SetInputSource(inserted->m_Blocks.m_aItems.front().get(), 1, 38, 7, {800, 600});
  EXPECT_TRUE(doc.IsModified());

  const std::string path = dir.file("watched.kxp");
  ASSERT_TRUE(doc.SaveProject(path).bOk);
  CQM3Doc loaded(kCQM3DocCatalogue);
  // Loaded programs need the same connection to the document as inserted ones, so the check is
  // repeated on a reread project.
  ASSERT_TRUE(loaded.LoadProject(path).bOk);
  ASSERT_FALSE(loaded.IsModified());
  auto* program = dynamic_cast<CFBDProgram*>(loaded.m_Programs[0].pProgram.get());
  program->SetInputSource(program->m_Blocks.m_aItems.front().get(), 1, 33, 3, {800, 600});
  EXPECT_TRUE(loaded.IsModified());
}

TEST_F(CQM3DocTest, AnFbdProgramDropsItsBrokenWiresWhenSavedInPanelModeAndOutside) {
  for (int panelMode : {0, 1}) {
    CQM3Doc doc(kCQM3DocCatalogue);
    doc.InsertProgram(0, FbdStation(true, "blocks"));
    auto& program = static_cast<CFBDProgram&>(*doc.m_Programs[0].pProgram);
    // Counted before the broken wire is appended, so this is the number that should come back from
    // the file.
    const int wires = program.m_Wires.m_nCount;
    // Starting from a copy of a working wire leaves the missing source as the only thing wrong
    // with it.
    CWire broken = program.m_Wires.m_aWires.front();
    broken.m_nSourcePinId = 99999;  // its output is gone
    broken.m_strSource = "GONE";
    program.m_Wires.Append(broken);
    program.m_nPanelMode = panelMode;
    const std::string path = dir.file("panel.kxp");
    ASSERT_TRUE(doc.SaveProject(path).bOk);
    CQM3Doc loaded(kCQM3DocCatalogue);
    ASSERT_TRUE(loaded.LoadProject(path).bOk);
    const auto& read = static_cast<const CFBDProgram&>(*loaded.m_Programs[0].pProgram);
    EXPECT_EQ(read.m_Wires.m_nCount, wires) << panelMode;
  }
}

TEST_F(CQM3DocTest, AnOlderFbdBodyBeforeAnotherStationMustEndWhereTheRecordBegins) {
  CQM3Doc doc(kCQM3DocCatalogue);
  doc.InsertProgram(0, FbdStation(true, "old blocks"));
  doc.InsertProgram(1, LadderStation(false, false, "ladder", 3));
  doc.RenumberPrograms();
  const std::string path = dir.file("old.kxp");
  ASSERT_TRUE(doc.SaveProject(path).bOk);
  // Relabel the body as 3.25: it is read without the items added since, whose
  // bytes are then taken for the optional items, so the reader no longer stops
  // where the next record begins.
  Bytes bytes = ReadAll(path);
  const std::string current = "QM3 Ver:3.75";
  // The body header is found as plain text. The first match is the FBD station's, because that
  // station is written first. The character two from the end of the 12 is the 7 at offset 10, so
  // replacing it turns 3.75 into 3.25.
  const auto at = std::search(bytes.begin(), bytes.end(), current.begin(), current.end());
  ASSERT_NE(at, bytes.end());
  *(at + static_cast<std::ptrdiff_t>(current.size()) - 2) = '2';
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // the project is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  CQM3Doc loaded(kCQM3DocCatalogue);
  const ProjectResult r = loaded.LoadProject(path);
  EXPECT_FALSE(r.bOk);
  EXPECT_NE(r.strError.find("old blocks"), std::string::npos) << r.strError;
}

TEST_F(CQM3DocTest, ADamagedFbdBodyRefusesTheProjectNamingTheStation) {
  CQM3Doc doc(kCQM3DocCatalogue);
  doc.InsertProgram(0, LadderStation(false, false, "ladder", 3));
  doc.InsertProgram(1, FbdStation(true, "blocks"));
  doc.RenumberPrograms();
  const std::string path = dir.file("cut.kxp");
  ASSERT_TRUE(doc.SaveProject(path).bOk);
  Bytes bytes = ReadAll(path);
  // The FBD station is last, so the cut falls in its body while its record, with the name the
  // message must quote, stays readable.
  bytes.resize(bytes.size() - 5000);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  CQM3Doc loaded(kCQM3DocCatalogue);
  const ProjectResult r = loaded.LoadProject(path);
  EXPECT_FALSE(r.bOk);
  EXPECT_NE(r.strError.find("\"blocks\""), std::string::npos) << r.strError;
  EXPECT_NE(r.strError.find("at byte"), std::string::npos) << r.strError;
}

}  // namespace
}  // namespace qm::tests
