// A ladder program file typed by hand, byte by byte as the body's layout
// states it: Import through the main window shows what it holds, and Export
// gives back exactly those bytes.
//
// Damaged files met through the main window's own Open and Import: every cut
// of a small project or program file, fixed-seed byte changes, wrong counts,
// unknown kinds and overlong names. Each one either opens whole or is refused
// with one message, and the project the user has open stays as it was: the
// same document, stations, programs, their bytes and their undo history.

#include "FbdStationWindow.h"
#include "LadderStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/app/FbdProgramFile.h>
#include <core/app/LadProgramFile.h>
#include <core/app/ProjectFile.h>
#include <core/app/ShellCommandIds.h>
#include <core/model/CElemNote.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/Archive.h>
#include <core/platform/StringTable.h>
#include <support/FilledLadProgram.h>
#include <support/HandMadeLadderBody.h>

#include <QCoreApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class CMainFrameProgramFileBytesTest : public ::testing::Test, public LadderStationWindow {
protected:
  std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Messages() const { return prompts.messages.join(QLatin1Char('|')).toStdString(); }
};

TEST_F(CMainFrameProgramFileBytesTest, testAHandTypedProgramFileImportedIsExportedByteForByte) {
  const HandMadeBytes body = HandMadeLadderBody(program->m_nModelCode);
  const std::string typed = appDir.file("typed.vrl");
  WriteFile(typed, body.bytes());
  prompts.paths.push_back(QString::fromStdString(typed));
  prompts.answers.push_back(true);  // replace the station's program
  RunCommand(cmd::kImportProgram);
  Bind();
  ASSERT_TRUE(prompts.messages.isEmpty()) << Messages();
  // What the window's program holds: the note, a comment line, the title.
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I03"), "start");
  EXPECT_EQ(std::string(program->m_commentText[3][1].data()), "pump side");
  EXPECT_EQ(std::string(program->m_titleBlock.acTitle.data()), "Pumps");
  EXPECT_EQ(program->m_nPassword, 0x1234);
  EXPECT_TRUE(HoldsHandMadePattern(program->m_timerParams, kTimerTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(program->m_cvParams, kCvTable, 15));
  QCoreApplication::processEvents();
  frame->grab();

  const std::string exported = appDir.file("exported.vrl");
  prompts.paths.push_back(QString::fromStdString(exported));
  RunCommand(cmd::kExportProgram);
  ASSERT_TRUE(prompts.messages.isEmpty()) << Messages();
  const std::vector<std::uint8_t> bytes = FileBytes(exported);
  ASSERT_EQ(bytes.size(), body.size());
  const auto differ = std::mismatch(bytes.begin(), bytes.end(), body.bytes().begin());
  EXPECT_EQ(differ.first, bytes.end()) << "first byte that differs: " << (differ.first - bytes.begin());
}


using FileByteVector = std::vector<std::uint8_t>;

FileByteVector DamagedFileRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return FileByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DamagedFilePut(const std::string& path, const FileByteVector& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// The lengths a cut file is tried at: every one inside the regions given
/// (headers, records, the start of a body), a stride through the rest.
struct CutRegion {
  std::size_t from;
  std::size_t to;
};
std::vector<std::size_t> DamagedFileCuts(std::size_t whole, std::initializer_list<CutRegion> every, std::size_t stride) {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n < whole;) {
    lengths.push_back(n);
    const bool inside = std::any_of(every.begin(), every.end(), [n](CutRegion r) { return n >= r.from && n < r.to; });
    n += inside ? 1 : stride;
  }
  lengths.push_back(whole - 1);
  return lengths;
}

/// Fixed-seed damage: a few bytes set to other values, a byte run cut out, or
/// a run of 0xFF written over (wrong counts and lengths).
FileByteVector DamagedCopy(const FileByteVector& good, std::mt19937& random) {
  FileByteVector bad = good;
  std::uniform_int_distribution<std::size_t> at(0, bad.size() - 1);
  switch (random() % 3) {
    case 0:
      for (unsigned n = 1 + random() % 6; n > 0; --n) bad[at(random)] = static_cast<std::uint8_t>(random());
      break;
    case 1: {
      const std::size_t from = at(random);
      bad.erase(bad.begin() + static_cast<std::ptrdiff_t>(from),
                bad.begin() + static_cast<std::ptrdiff_t>(std::min(bad.size(), from + 1 + random() % 16)));
      break;
    }
    default: {
      const std::size_t from = at(random);
      for (std::size_t i = from; i < std::min(bad.size(), from + 1 + random() % 8); ++i) bad[i] = 0xFF;
      break;
    }
  }
  return bad;
}

/// What the user has open, as the stored forms of its programs say it.
struct OpenProjectSight {
  const ShellDocument* document = nullptr;
  std::vector<std::string> names;
  std::vector<const CProgramBase*> programs;
  std::vector<FileByteVector> bodies;
  std::vector<int> undoDepths;
  int current = -1;
  bool modified = false;

  bool operator==(const OpenProjectSight&) const = default;
};

void PrintTo(const OpenProjectSight& sight, std::ostream* out) {
  *out << "document " << sight.document << ", current " << sight.current << ", modified " << sight.modified;
  for (std::size_t i = 0; i < sight.names.size(); ++i) {
    *out << "; " << sight.names[i] << " " << sight.programs[i] << " body " << sight.bodies[i].size() << " bytes sum "
         << std::accumulate(sight.bodies[i].begin(), sight.bodies[i].end(), 0) << " undo " << sight.undoDepths[i];
  }
}

/// Where the ladder program's undo ring stands, as one number.
int LadderUndoRingMark(const CLADProgram& program) {
  return program.m_undoCount * 10000 + program.m_redoCount * 100 + program.m_undoSlot;
}

OpenProjectSight SightOfOpenProject(gui::CMainFrame& frame) {
  OpenProjectSight sight;
  ShellDocument* doc = frame.GetDocument();
  sight.document = doc;
  if (doc == nullptr) return sight;
  for (int i = 0; i < doc->StationCount(); ++i) {
    sight.names.push_back(doc->StationName(i));
    CProgramBase* program = doc->StationProgram(i);
    sight.programs.push_back(program);
    Archive::Writer w;
    if (auto* lad = dynamic_cast<CLADProgram*>(program)) {
      LadProgramBody::Write(*lad, w);
      sight.undoDepths.push_back(LadderUndoRingMark(*lad));
    } else if (auto* fbd = dynamic_cast<CFBDProgram*>(program)) {
      fbd->SaveToFile(w);
      // Looked at without stepping through it.
      sight.undoDepths.push_back((fbd->CanUndo() ? 1 : 0) + (fbd->CanRedo() ? 2 : 0));
    }
    sight.bodies.push_back(w.release());
  }
  sight.current = frame.CurrentStation();
  sight.modified = doc->IsModified();
  return sight;
}

class CMainFrameDamagedFileTest : public ::testing::Test, public FbdStationWindow {
protected:
  CMainFrameDamagedFileTest() : FbdStationWindow(FirstProject::kNone) {}

  /// A small project: an older-generation ladder station and an FBD station
  /// with two blocks and a wire; its file's bytes.
  FileByteVector WriteSmallProject(const std::string& path) {
    CQM3Doc doc(appDir.path());
    ProgramEntry ladderEntry;
    ladderEntry.nKind = kProgramLadder;
    ladderEntry.pProgram = MakeFilledLadProgram(appDir.path(), false, false);
    ladderEntry.strName = "Pump";
    doc.InsertProgram(0, std::move(ladderEntry));
    ProgramEntry fbdEntry;
    fbdEntry.nKind = kProgramFbd;
    fbdEntry.pProgram = MakeWritableProgram(appDir.path());
    fbdEntry.strName = "Fan";
    doc.InsertProgram(1, std::move(fbdEntry));
    EXPECT_TRUE(doc.SaveProject(path).bOk);
    return DamagedFileRead(path);
  }

  /// The user's project: open, the FBD station shown and edited (one undo step).
  void OpenTheUsersProject() {
    const std::string path = appDir.file("users.kxp");
    WriteSmallProject(path);
    ASSERT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(path))) << Messages();
    frame->SelectStation(1);
    BindFbd();
    Add(5, "Q02", {240, 140});
    fbdProgram->PushUndo();
    frame->GetDocument()->SetModifiedFlag(true);
    QCoreApplication::processEvents();
  }

  std::string Messages() const { return prompts.messages.join(QLatin1Char('|')).toStdString(); }

  /// The program file of a station, as Export writes it.
  std::string SaveStationProgram(int station, const std::string& path) {
    CProgramBase* shown = frame->GetDocument()->StationProgram(station);
    if (auto* lad = dynamic_cast<CLADProgram*>(shown)) return LadProgramFile::Save(*lad, path);
    return FbdProgramFile::Save(dynamic_cast<CFBDProgram&>(*shown), path);
  }

  /// Import of damaged copies of the station's program file; see the cases.
  void ImportDamagedFiles(int station, const char* file, std::size_t head, std::size_t stride, int rounds) {
    ASSERT_NO_FATAL_FAILURE(OpenTheUsersProject());
    frame->SelectStation(station);
    QCoreApplication::processEvents();
    const std::string path = appDir.file(file);
    ASSERT_EQ(SaveStationProgram(station, path), "");
    const FileByteVector good = DamagedFileRead(path);
    OpenProjectSight before = SightOfOpenProject(*frame);
    const auto index = static_cast<std::size_t>(station);
    const auto tryImport = [&](const FileByteVector& bytes, const std::string& what) {
      DamagedFilePut(path, bytes);
      const qsizetype seen = prompts.messages.size();
      prompts.paths.push_back(QString::fromStdString(path));
      prompts.answers.push_back(true);  // replace the station's program
      RunCommand(cmd::kImportProgram);
      QCoreApplication::processEvents();
      if (frame->GetDocument()->StationProgram(station) != before.programs[index]) {
        frame->grab();  // what was imported paints
        return true;
      }
      EXPECT_EQ(prompts.messages.size(), seen + 1) << what << ": " << Messages();
      EXPECT_EQ(SightOfOpenProject(*frame), before) << what;
      return false;
    };
    for (const std::size_t length : DamagedFileCuts(good.size(), {{0, head}}, stride)) {
      ASSERT_FALSE(tryImport(FileByteVector(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
                             "cut at " + std::to_string(length)));
    }
    std::mt19937 random(7 + static_cast<unsigned>(station));
    for (int round = 0; round < rounds; ++round) {
      if (tryImport(DamagedCopy(good, random), "round " + std::to_string(round))) before = SightOfOpenProject(*frame);
    }
  }

  /// Opens the file through Open as the user does (No to saving the changes
  /// first); true when it opened. A refused file leaves one message and the
  /// open project as `before`.
  bool OpenDamagedProject(const std::string& path, const OpenProjectSight& before, const std::string& what) {
    const qsizetype seen = prompts.messages.size();
    prompts.saves.push_back(QMessageBox::No);
    prompts.paths.push_back(QString::fromStdString(path));
    RunCommand(cmd::kOpenProject);
    QCoreApplication::processEvents();  // the windows paint what they now show
    if (frame->GetDocument() != before.document) return true;
    EXPECT_EQ(prompts.messages.size(), seen + 1) << what << ": " << Messages();
    if (prompts.messages.size() > seen) {
      EXPECT_TRUE(prompts.messages.back().startsWith(QStringLiteral("Can not open file"))) << what << ": " << Messages();
    }
    EXPECT_EQ(SightOfOpenProject(*frame), before) << what;
    return false;
  }

};

TEST_F(CMainFrameDamagedFileTest, testEveryCutOfAProjectIsRefusedAndTheOpenProjectStays) {
  const FileByteVector good = WriteSmallProject(appDir.file("good.kxp"));
  ASSERT_NO_FATAL_FAILURE(OpenTheUsersProject());
  const OpenProjectSight before = SightOfOpenProject(*frame);
  const std::string cut = appDir.file("cut.kxp");
  // The header and first record, the start of the ladder body, the second
  // record after the ladder body and the start of the FBD body.
  const std::size_t second = ProjectFile::kHeaderBytes + ProjectFile::kRecordBytes + before.bodies[0].size();
  const std::vector<std::size_t> cuts =
      DamagedFileCuts(good.size(),
                      {{0, 300}, {second - 4, second + 24}, {second + ProjectFile::kRecordBytes - 8, second + ProjectFile::kRecordBytes + 24}},
                      997);
  for (const std::size_t length : cuts) {
    DamagedFilePut(cut, FileByteVector(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_FALSE(OpenDamagedProject(cut, before, "cut at " + std::to_string(length))) << length;
    if (frame->GetDocument() != before.document) break;
  }
}

TEST_F(CMainFrameDamagedFileTest, testGarbledProjectsOpenWholeOrAreRefused) {
  const FileByteVector good = WriteSmallProject(appDir.file("good.kxp"));
  ASSERT_NO_FATAL_FAILURE(OpenTheUsersProject());
  OpenProjectSight before = SightOfOpenProject(*frame);
  const std::string bad = appDir.file("bad.kxp");
  std::mt19937 random(20261218);
  int opened = 0;
  for (int round = 0; round < 30; ++round) {
    DamagedFilePut(bad, DamagedCopy(good, random));
    if (OpenDamagedProject(bad, before, "round " + std::to_string(round))) {
      ++opened;
      // What opened is shown and painted as any project.
      EXPECT_NE(frame->ActiveFrame(), nullptr) << round;
      frame->grab();
      frame->GetDocument()->SetModifiedFlag(false);
      ASSERT_NO_FATAL_FAILURE(OpenTheUsersProject());  // the user's project back
      before = SightOfOpenProject(*frame);
    }
  }
  EXPECT_LT(opened, 30);
}

/// Header and record fields out of their ranges, typed by hand after the
/// file's layout: each is refused with a reason and nothing of it opens.
TEST_F(CMainFrameDamagedFileTest, testOutOfRangeHeaderFieldsAreRefused) {
  const FileByteVector good = WriteSmallProject(appDir.file("good.kxp"));
  ASSERT_NO_FATAL_FAILURE(OpenTheUsersProject());
  const OpenProjectSight before = SightOfOpenProject(*frame);
  const auto scrambled = [](std::int32_t value) {
    FileByteVector b;
    for (int shift = 0; shift < 32; shift += 8)
      b.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> shift) ^ ProjectFile::kScrambleKey));
    return b;
  };
  const auto with = [&](std::size_t offset, std::int32_t value) {
    FileByteVector b = good;
    const FileByteVector field = scrambled(value);
    std::copy(field.begin(), field.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
    return b;
  };
  struct Case {
    const char* what;
    FileByteVector bytes;
  };
  FileByteVector overlongName = good;
  std::fill(overlongName.begin() + 20, overlongName.begin() + 276, static_cast<std::uint8_t>('A' ^ ProjectFile::kScrambleKey));
  overlongName.resize(276 + 4);  // the name fills its field, the file ends in the kind
  const std::vector<Case> cases = {
      {"first value 33", with(0, 33)},
      {"negative count", with(12, -1)},
      {"huge count", with(12, 0x7FFFFFFF)},
      {"three stations in a file of two", with(12, 3)},
      {"no stations", with(12, 0)},
      {"kind 2", with(16 + 260, 2)},
      {"kind -1", with(16 + 260, -1)},
      {"overlong name, then the end", overlongName},
  };
  const std::string bad = appDir.file("bad.kxp");
  for (const Case& c : cases) {
    DamagedFilePut(bad, c.bytes);
    EXPECT_FALSE(OpenDamagedProject(bad, before, c.what)) << c.what;
  }
}

/// Import into the station shown: every cut of its program file's head, a
/// stride through the rest, and fixed-seed damage. A file that does not
/// import leaves one message and the project as it was.
TEST_F(CMainFrameDamagedFileTest, testDamagedLadderFilesImportWholeOrLeaveTheStation) {
  ASSERT_NO_FATAL_FAILURE(ImportDamagedFiles(0, "prog.vrl", 300, 587, 20));
}

TEST_F(CMainFrameDamagedFileTest, testDamagedFbdFilesImportWholeOrLeaveTheStation) {
  ASSERT_NO_FATAL_FAILURE(ImportDamagedFiles(1, "prog.vrf", 300, 61, 20));
}

/// The interface in Chinese for one case, English again afterwards.
class ChineseInterfaceScope final {
public:
  ChineseInterfaceScope() { StringTable::instance().setLanguage(Language::Chinese); }
  ~ChineseInterfaceScope() { StringTable::instance().setLanguage(Language::English); }
  ChineseInterfaceScope(const ChineseInterfaceScope&) = delete;
  ChineseInterfaceScope& operator=(const ChineseInterfaceScope&) = delete;
};

/// A damaged program file met by Import is told in the interface's language,
/// as the same body damaged inside a project is.
TEST_F(CMainFrameDamagedFileTest, testADamagedProgramFileIsToldInTheInterfacesLanguage) {
  ASSERT_NO_FATAL_FAILURE(OpenTheUsersProject());
  struct Kind {
    int station;
    const char* file;
    const char* chinese;
  };
  for (const Kind kind : {Kind{0, "prog.vrl", "梯形图程序已损坏: "}, Kind{1, "prog.vrf", "FBD程序已损坏: "}}) {
    SCOPED_TRACE(kind.file);
    frame->SelectStation(kind.station);
    const std::string path = appDir.file(kind.file);
    ASSERT_EQ(SaveStationProgram(kind.station, path), "");
    const FileByteVector good = DamagedFileRead(path);
    ASSERT_GT(good.size(), 200U) << Messages();
    DamagedFilePut(path, FileByteVector(good.begin(), good.begin() + 150));
    ChineseInterfaceScope chinese;
    const qsizetype seen = prompts.messages.size();
    prompts.paths.push_back(QString::fromStdString(path));
    prompts.answers.push_back(true);
    RunCommand(cmd::kImportProgram);
    ASSERT_EQ(prompts.messages.size(), seen + 1) << Messages();
    EXPECT_TRUE(prompts.messages.back().contains(QString::fromUtf8(kind.chinese))) << Messages();
  }
}

}  // namespace
}  // namespace qm::tests
