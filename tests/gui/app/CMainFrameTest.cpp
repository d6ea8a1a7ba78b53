#include "FakeShellDocument.h"
#include "ScriptedPrompts.h"

#include <core/app/CQM3Doc.h>
#include <core/app/CQM3DocShellDocument.h>
#include <core/app/FbdProgramFile.h>
#include <core/app/LadProgramFile.h>
#include <core/app/ShellCommandIds.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CHelpWindow.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CNewStationDlg.h>

#include <support/FilledFbdProgram.h>
#include <support/TempDir.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <utility>
#include <vector>

namespace qm::tests {

namespace {

/// A New Station answer: kind, generation, model, and an import file when given.
std::function<bool(QDialog&)> Station(int kind, int generation, int model = 0, const QString& importPath = {}) {
  // Everything is captured by value, since the answer outlives this call. The model is chosen
  // after generation and kind, so a model list refilled by those choices cannot undo it.
  return [=](QDialog& dialog) {
    auto& dlg = static_cast<gui::CNewStationDlg&>(dialog);
    // Generation 0 clicks nothing and relies on what the dialog has preselected.
    if (generation == 1) dlg.findChild<QRadioButton*>(QStringLiteral("rbtnGeneration1"))->click();
    dlg.findChild<QComboBox*>(QStringLiteral("cbxKind"))->setCurrentIndex(kind);
    auto* models = dlg.findChild<QComboBox*>(QStringLiteral("cbxModel"));
    models->setCurrentIndex(model);
    if (!importPath.isEmpty()) {
      dlg.SetImportFile(importPath);
      dlg.findChild<QRadioButton*>(QStringLiteral("rbtnSource1"))->setChecked(true);
    }
    // An index beyond the list answers false, as a cancel would: model 2 needs at least three
    // entries.
    return models->count() > model;
  };
}

// Flattens the tree into "text:data" strings, so one comparison covers names, order and numbering.
// The root carries 0 and a station carries its position plus one: "station1:2" is the station at
// position 1. An empty tree gives an empty list.
QStringList TreeTexts(gui::CCJTreeCtrl* tree) {
  QStringList texts;
  for (QTreeWidgetItem* at = tree->topLevelItem(0); at; at = tree->GetNextItem(at))
    texts << QStringLiteral("%1:%2").arg(at->text(0)).arg(gui::CCJTreeCtrl::ItemData(at));
  return texts;
}

// Reads in binary mode so that exported files compare byte for byte. A file that cannot be opened
// gives an empty string, so a comparison of two files means something only if one of them is known
// to have content.
std::string ReadAll(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The project document the main frame works on: the stand-in or the real one.
struct DocumentUnderTest {
  // Also becomes the suffix of the test's name, so it may hold only characters that GoogleTest
  // accepts there, such as letters and digits.
  const char* name;
  bool real;
};

// GoogleTest finds this function through the parameter's namespace and prints the name in its
// reports instead of the raw bytes of the struct.
void PrintTo(const DocumentUnderTest& document, std::ostream* out) {
  *out << document.name;
}

}  // namespace

class CMainFrameTest : public ::testing::TestWithParam<DocumentUnderTest> {
protected:
  CMainFrameTest() {
    // Moves Qt's standard writable locations to test folders, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    const char* dataDir = std::getenv("QM_DATA_DIR");
    // Program data comes from the folder named by QM_DATA_DIR, or from the folder of the test
    // binary if the variable is not set.
    g_strAppDir = dataDir ? std::string(dataDir) : QCoreApplication::applicationDirPath().toStdString();
    frame = std::make_unique<gui::CMainFrame>([this] { return MakeDocument(); }, &prompts);
    // The recent file list is kept in the settings and can outlast a test, so it is emptied here.
    // The tests below count its entries and open them by index.
    frame->RecentFiles().Assign({});
    frame->resize(1000, 700);
  }

  // Called by the frame whenever it needs a document, and by WriteProject for one the frame never
  // sees. The real document's messages go into the list where the tests also look for the frame's
  // own, so a count of one covers both sources.
  std::unique_ptr<ShellDocument> MakeDocument() {
    if (!GetParam().real) return std::make_unique<FakeShellDocument>();
    return std::make_unique<CQM3DocShellDocument>(
        g_strAppDir, [this](const std::string& text) { prompts.messages << QString::fromStdString(text); });
  }
  // Needs an open project, because it dereferences the frame's document. Where there may be none,
  // the tests compare frame->GetDocument() with null instead.
  ShellDocument& Doc() { return *frame->GetDocument(); }
  QString Path(const char* name) const { return QString::fromStdString((std::filesystem::path(dir.path()) / name).string()); }
  void Run(int id) { frame->Action(id)->trigger(); }

  /// Generation and model of a station, whichever document holds it.
  std::pair<int, int> GenerationAndModel(int position) {
    if (const CProgramBase* program = Doc().StationProgram(position))
      return {program->m_nGeneration, program->m_nModelNumber};
    const NewStationSpec& spec = static_cast<FakeShellDocument&>(Doc()).stations.at(position).spec;
    return {spec.nGeneration, spec.nModel};
  }

  /// A project file of ladder stations (name, generation), written by a document of the kind under test.
  QString WriteProject(const char* name, const std::vector<std::pair<std::string, int>>& stations) {
    // Works on a document of its own, so the frame's project and recent file list are untouched.
    // The EXPECTs only record a failure and the path is returned regardless, as an ASSERT cannot
    // be used in a function that returns a value.
    auto doc = MakeDocument();
    for (const auto& [station, generation] : stations) {
      NewStationSpec spec;
      // The index equals the current count, so each station is appended and the file keeps the
      // order of the list.
      spec.nIndex = doc->StationCount();
      spec.strName = station;
      spec.nGeneration = generation;
      EXPECT_TRUE(doc->AddStation(spec));
    }
    EXPECT_TRUE(doc->SaveProject(Path(name).toStdString()));
    return Path(name);
  }

  /// A program file with something in it: a text line for the stand-in, a
  /// current-generation ladder program of model 0 with two drawn lines for the
  /// real document.
  QString WriteProgramFile(const char* name) {
    if (!GetParam().real) {
      std::ofstream(Path(name).toStdString()) << "imported-body\n";
      return Path(name);
    }
    CQM3Doc doc(g_strAppDir);
    EXPECT_TRUE(doc.AddProgram(0, "source", kProgramLadder));
    doc.SelectProgram(0);
    CLADProgram& program = *doc.GetCurrentLadProgram();
    for (int line = 0; line < 2; ++line) {
      const int base = program.LineOffset(line);
      std::ranges::copy(ContactCell('I', line + 1, false), program.m_grid.begin() + base);
      std::ranges::copy(CoilCell(CoilPrefix::Normal, 'Q', line + 1), program.m_grid.begin() + base + program.m_bytesPerLine - 4);
    }
    // The cells were copied straight into the grid, so the usage figures have to be counted again
    // before the program is saved.
    program.RecountUsage();
    // Save returns the error text, and an empty string means success.
    EXPECT_EQ(LadProgramFile::Save(program, Path(name).toStdString()), "");
    return Path(name);
  }

  /// An FBD program file: a text line for the stand-in, a filled program of
  /// the current generation for the real document.
  QString WriteFbdProgramFile(const char* name) {
    if (!GetParam().real) {
      std::ofstream(Path(name).toStdString()) << "fbd-body\n";
      return Path(name);
    }
    EXPECT_EQ(FbdProgramFile::Save(*MakeFilledFbdProgram(g_strAppDir, true), Path(name).toStdString()), "");
    return Path(name);
  }

  TempDir dir;
  ScriptedPrompts prompts;
  // Declared last and so destroyed first: the frame holds a pointer to prompts and a factory that
  // captures the fixture, and both must still exist while it goes down.
  std::unique_ptr<gui::CMainFrame> frame;
};

// Takes three stations of different kind, generation and model through Save As, close and open,
// and expects the tree, the models and the kind to come back the same.
TEST_P(CMainFrameTest, NewAddEachGenerationSaveAsCloseReopen) {
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  ASSERT_NE(frame->GetDocument(), nullptr) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(frame->CurrentStation(), 0);
  prompts.dialogs.push_back(Station(0, 1, 1));
  Run(cmd::kNewStation);
  prompts.dialogs.push_back(Station(1, 0, 2));
  Run(cmd::kNewStation);
  ASSERT_EQ(Doc().StationCount(), 3) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Doc().StationKind(2), 1);
  EXPECT_EQ(frame->CurrentStation(), 2);
  const QStringList before = TreeTexts(frame->Tree());
  EXPECT_EQ(before, (QStringList{"New Project:0", "Station:1", "station1:2", "station2:3"}));
  // Pairs of generation and model in the order the stations were added: Station(0, 1, 1) gives {1,
  // 1} and Station(1, 0, 2) gives {0, 2}. The kind is not part of the pair and is checked through
  // StationKind.
  const std::vector<std::pair<int, int>> models = {{0, 0}, {1, 1}, {0, 2}};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GenerationAndModel(i), models[static_cast<std::size_t>(i)]) << i;

  // windowTitle returns the text with Qt's [*] placeholder still in it. Whether the mark is
  // displayed follows from isWindowModified, which is checked separately.
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("New Project[*] - QM Studio"));
  EXPECT_TRUE(frame->isWindowModified());
  prompts.paths.push_back(Path("plant.kxp"));
  Run(cmd::kSaveAs);
  EXPECT_EQ(frame->ProjectPath(), Path("plant.kxp"));
  // The tree's root and the title name the project from now on.
  EXPECT_EQ(TreeTexts(frame->Tree()), (QStringList{"plant:0", "Station:1", "station1:2", "station2:3"}));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("plant[*] - QM Studio"));
  Run(cmd::kSave);
  EXPECT_FALSE(frame->isWindowModified());
  Doc().SetModifiedFlag(false);
  Run(cmd::kCloseProject);
  EXPECT_EQ(frame->GetDocument(), nullptr);
  EXPECT_EQ(frame->Tree()->topLevelItemCount(), 0);
  EXPECT_FALSE(frame->Action(cmd::kSave)->isEnabled());

  prompts.paths.push_back(Path("plant.kxp"));
  Run(cmd::kOpenProject);
  EXPECT_EQ(TreeTexts(frame->Tree()), (QStringList{"plant:0", "Station:1", "station1:2", "station2:3"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GenerationAndModel(i), models[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(Doc().StationKind(2), 1);
  // Station 2 was current when the project was saved, yet opening starts at the first one. Frame
  // and document each hold a current station, and the two must agree.
  EXPECT_EQ(frame->CurrentStation(), 0);
  EXPECT_EQ(Doc().CurrentStation(), 0);
  EXPECT_EQ(frame->RecentFiles().Entries().front(), Path("plant.kxp").toStdString());
}

TEST_P(CMainFrameTest, StartWithProjectPathShowsStationsInTheTree) {
  ASSERT_TRUE(frame->OpenProjectFromPath(WriteProject("two.kxp", {{"Pump", 0}, {"Fan", 1}})));
  EXPECT_EQ(TreeTexts(frame->Tree()), (QStringList{"two:0", "Pump:1", "Fan:2"}));
  EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
  // The frame has not been shown, so isVisible would be false for its children. isVisibleTo tells
  // whether the bar would appear once the frame does.
  EXPECT_TRUE(frame->ProgramBar()->isVisibleTo(frame.get()));

  // Writes a picture of the window only if QM_SCREENSHOT_PATH is set, and then only for the real
  // document.
  const char* shot = std::getenv("QM_SCREENSHOT_PATH");
  if (shot && GetParam().real) {
    frame->show();
    ASSERT_TRUE(frame->grab().save(QString::fromLocal8Bit(shot)));
  }
}

TEST_P(CMainFrameTest, FailedOpenLeavesTheOpenProjectAsItWasWithOneMessage) {
  ASSERT_TRUE(frame->OpenProjectFromPath(WriteProject("good.kxp", {{"a", 0}, {"b", 0}})));
  // Station 1 and the changed mark both differ from the state right after opening, so a project
  // that was reloaded or reset on the way would show in the checks below.
  frame->SelectStation(1);
  Doc().SetModifiedFlag(true);
  const ShellDocument* before = frame->GetDocument();
  // Streaming an empty string still creates the file: it exists but holds no project.
  std::ofstream(std::filesystem::path(dir.path()) / "bad.kxp") << "";
  prompts.saves.push_back(QMessageBox::No);
  prompts.paths.push_back(Path("bad.kxp"));
  Run(cmd::kOpenProject);
  ASSERT_EQ(prompts.messages.size(), 1) << Doc().StationCount() << frame->ProjectPath().toStdString();
  EXPECT_TRUE(prompts.messages.front().startsWith(QStringLiteral("Can not open file"))) << prompts.messages.front().toStdString();
  EXPECT_TRUE(prompts.messages.front().contains(Path("bad.kxp")));
  EXPECT_EQ(frame->GetDocument(), before);
  EXPECT_EQ(Doc().StationCount(), 2);
  EXPECT_TRUE(Doc().IsModified());  // the No of the save prompt was no reason to forget the changes
  EXPECT_EQ(frame->CurrentStation(), 1);
  EXPECT_EQ(frame->ProjectPath(), Path("good.kxp"));
  EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
  for (int id : {cmd::kSave, cmd::kSaveAs, cmd::kCloseProject, cmd::kNewStation, cmd::kExportProgram})
    EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
  // Without an open project a failed open leaves none, and the station commands refuse.
  Doc().SetModifiedFlag(false);
  Run(cmd::kCloseProject);
  // This time there is no project to fall back on, so the frame must end without a document and
  // with the station commands disabled.
  EXPECT_FALSE(frame->OpenProjectFromPath(Path("bad.kxp")));
  EXPECT_EQ(frame->GetDocument(), nullptr);
  for (int id : {cmd::kSave, cmd::kCloseProject, cmd::kNewStation, cmd::kDeleteStation, cmd::kImportProgram})
    EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
}

TEST_P(CMainFrameTest, ClosingTheStationWindowThenChoosingAStationShowsItsWindowAgain) {
  ASSERT_TRUE(frame->OpenProjectFromPath(WriteProject("two.kxp", {{"a", 0}, {"b", 0}})));
  frame->show();
  QMdiSubWindow* window = frame->MdiArea()->subWindowList().front();
  // Station 0 is already current in the first round, so choosing it changes no selection and must
  // still bring the window back. The second round chooses the other station.
  for (int station : {0, 1}) {
    window->close();  // the close box
    ASSERT_FALSE(window->isVisible());
    frame->Tree()->setCurrentItem(frame->Tree()->FindItemByData(station + 1));
    // Setting the current item only moves the tree's selection. The signal stands for the user's
    // click, which is what makes the frame show the station.
    emit frame->Tree()->leftClicked();
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    // Fetched again because choosing a station may have put a new window in place of the closed
    // one.
    window = frame->MdiArea()->subWindowList().front();
    EXPECT_TRUE(window->isVisible()) << station;
    EXPECT_TRUE(window->widget()->isVisible()) << station;  // not an empty frame
    EXPECT_EQ(frame->CurrentStation(), station);
  }
}

TEST_P(CMainFrameTest, HelpWithoutItsPagesSaysWhichFileIsMissing) {
  const std::string dataDir = g_strAppDir;
  g_strAppDir = dir.path();  // a folder without help pages
  Run(cmd::kHelp);
  // Put back before the checks, because a failed ASSERT leaves the test at once and the global
  // would keep pointing at a folder about to be deleted.
  g_strAppDir = dataDir;
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages.back().contains(QStringLiteral("missing"))) << prompts.messages.back().toStdString();
  EXPECT_TRUE(prompts.messages.back().contains(QString::fromStdString(dir.path() + "/help/lad.html")));
  EXPECT_TRUE(frame->HelpWindow() == nullptr || !frame->HelpWindow()->isVisible());
}

// The dialog is accepted but its import file does not exist. No station becomes current, and New
// Station stays disabled.
TEST_P(CMainFrameTest, FailedImportInNewLeavesAnEmptyProject) {
  prompts.dialogs.push_back(Station(0, 0, 0, Path("missing.vrl")));
  Run(cmd::kNewProject);
  EXPECT_EQ(prompts.messages.back(), QStringLiteral("open file error!"));
  EXPECT_EQ(frame->CurrentStation(), -1);
  EXPECT_FALSE(frame->Action(cmd::kNewStation)->isEnabled());
}

TEST_P(CMainFrameTest, DeleteStationRenumbersAndKeepsTheFirst) {
  // Five stations with the third one deleted: s3 and s4 move from positions 3 and 4 to 2 and 3, so
  // their tree data drops from 4 and 5 to 3 and 4. Station 1, just before the gap, becomes current
  // in both frame and document.
  ASSERT_TRUE(frame->OpenProjectFromPath(WriteProject("five.kxp", {{"s0", 0}, {"s1", 0}, {"s2", 1}, {"s3", 0}, {"s4", 0}})));
  frame->SelectStation(3);
  frame->Tree()->setCurrentItem(frame->Tree()->FindItemByData(3));  // station 2
  frame->UpdateCommandUi();  // as the menu does when it opens
  // No answer is queued for this question, and the prompts then answer No.
  Run(cmd::kDeleteStation);  // No: nothing goes
  ASSERT_EQ(prompts.questions.size(), 1);
  EXPECT_TRUE(prompts.questions.back().contains(QStringLiteral("\"s2\""))) << prompts.questions.back().toStdString();
  EXPECT_EQ(Doc().StationCount(), 5);
  prompts.answers.push_back(true);
  Run(cmd::kDeleteStation);
  EXPECT_EQ(TreeTexts(frame->Tree()), (QStringList{"five:0", "s0:1", "s1:2", "s3:3", "s4:4"}));
  EXPECT_EQ(frame->CurrentStation(), 1);
  EXPECT_EQ(Doc().CurrentStation(), 1);
  EXPECT_EQ(Doc().StationName(1), "s1");
  frame->Tree()->setCurrentItem(frame->Tree()->FindItemByData(1));  // the first station
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kDeleteStation)->isEnabled());
  // The first station cannot be deleted, so the count stays at four even when the command is
  // triggered directly.
  Run(cmd::kDeleteStation);
  EXPECT_EQ(Doc().StationCount(), 4);
}

TEST_P(CMainFrameTest, ImportAndExportProgramFiles) {
  const QString in = WriteProgramFile("in.vrl");
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  // A new project counts as changed. The mark is cleared so that the checks below can tell a
  // declined import, which leaves it off, from an accepted one, which sets it.
  Doc().SetModifiedFlag(false);
  prompts.paths.push_back(in);
  Run(cmd::kImportProgram);  // No: the program stays
  ASSERT_EQ(prompts.questions.size(), 1);
  EXPECT_TRUE(prompts.questions.back().contains(QStringLiteral("\"Station\""))) << prompts.questions.back().toStdString();
  EXPECT_TRUE(prompts.questions.back().contains(QStringLiteral("in.vrl")));
  EXPECT_FALSE(Doc().IsModified());
  prompts.paths.push_back(in);
  prompts.answers.push_back(true);
  Run(cmd::kImportProgram);
  EXPECT_TRUE(Doc().IsModified());
  prompts.paths.push_back(Path("out"));  // typed without extension
  Run(cmd::kExportProgram);
  // Importing and exporting must give the same bytes back. The name typed as "out" was completed
  // to out.vrl.
  EXPECT_EQ(ReadAll(Path("out.vrl")), ReadAll(in));

  // A new station made from the program file exports it unchanged too.
  prompts.dialogs.push_back(Station(0, 0, 0, in));
  Run(cmd::kNewStation);
  ASSERT_EQ(Doc().StationCount(), 2);
  EXPECT_EQ(frame->CurrentStation(), 1);
  prompts.paths.push_back(Path("again.vrl"));
  Run(cmd::kExportProgram);
  EXPECT_EQ(ReadAll(Path("again.vrl")), ReadAll(in));

  // An FBD program file makes an FBD station.
  prompts.dialogs.push_back(Station(0, 0, 0, WriteFbdProgramFile("f.vrf")));
  Run(cmd::kNewStation);
  ASSERT_EQ(Doc().StationCount(), 3) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Doc().StationKind(2), 1);
}

TEST_P(CMainFrameTest, ExportOfADoubleDrivenCoilIsRefusedBeforeAFileIsAskedFor) {
  if (!GetParam().real) return;  // the stand-in holds no program to check
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  auto* program = dynamic_cast<CLADProgram*>(Doc().StationProgram(0));
  ASSERT_NE(program, nullptr);
  for (int line = 0; line < 2; ++line) {  // T1 driven by two lines
    const int base = program->LineOffset(line);
    std::ranges::copy(ContactCell('I', line + 1, false), program->m_grid.begin() + base);
    std::ranges::copy(CoilCell(CoilPrefix::Normal, 'T', 1), program->m_grid.begin() + base + program->m_bytesPerLine - 4);
  }
  program->RecountUsage();
  const int asked = prompts.pathsAsked;
  prompts.messages.clear();
  // Queued although no chooser should open: if one did, the export would have a place to go and
  // the file check at the end would catch it.
  prompts.paths.push_back(Path("twice.vrl"));
  Run(cmd::kExportProgram);
  EXPECT_EQ(prompts.pathsAsked, asked);  // no file chooser for a program that cannot go out
  ASSERT_EQ(prompts.messages.size(), 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(prompts.messages.front().contains(QStringLiteral("T01"))) << prompts.messages.front().toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("twice.vrl")));
}

TEST_P(CMainFrameTest, DamagedProgramFilesAreRefusedAsErrorsWithoutTheirBytes) {
  if (!GetParam().real) return;  // the stand-in takes any file
  const auto write = [this](const char* name, const std::string& bytes) {
    std::ofstream(Path(name).toStdString(), std::ios::binary) << bytes;
    return Path(name);
  };
  // The readable text is a marker. If an error message quoted the file's content, the word JUNK
  // would turn up in it.
  const std::string junk = "JUNKHEADJUNKHEAD\x01\x02\x03";
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  prompts.dialogs.push_back(Station(1, 0));
  Run(cmd::kNewStation);
  ASSERT_EQ(Doc().StationCount(), 2);
  struct Case {
    int station;
    QString path;
  };
  for (const Case& c : {Case{0, write("junk.vrl", junk + std::string(64, '\0'))},
                        Case{1, write("junk.vrf", "\x08" + junk + std::string(64, '\0'))}}) {
    SCOPED_TRACE(c.path.toStdString());
    ASSERT_TRUE(frame->SelectStation(c.station));
    // The address is compared after the import, so a refused file must leave the very same program
    // object in place.
    const CProgramBase* before = Doc().StationProgram(c.station);
    prompts.errors.clear();
    prompts.paths.push_back(c.path);
    // The question about replacing the program is answered Yes, so that the refusal can only come
    // from the file.
    prompts.answers.push_back(true);
    Run(cmd::kImportProgram);
    EXPECT_EQ(Doc().StationProgram(c.station), before);
    ASSERT_EQ(prompts.errors.size(), 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompts.errors[0].contains(c.path)) << prompts.errors[0].toStdString();
    EXPECT_FALSE(prompts.errors[0].contains(QStringLiteral("JUNK"))) << prompts.errors[0].toStdString();
  }
  // A new station made from the damaged file: one message naming it, no station.
  prompts.errors.clear();
  prompts.dialogs.push_back(Station(0, 0, 0, Path("junk.vrl")));
  Run(cmd::kNewStation);
  EXPECT_EQ(Doc().StationCount(), 2);
  ASSERT_EQ(prompts.errors.size(), 1) << prompts.errors.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(prompts.errors[0].contains(Path("junk.vrl"))) << prompts.errors[0].toStdString();
}

// Follows one FBD program through import, export, Save As, close, open and export again, comparing
// files at each stage, and ends with an import that is refused.
TEST_P(CMainFrameTest, FbdStationSavedAsAndReopenedAndItsProgramFiles) {
  const QString in = WriteFbdProgramFile("in.vrf");
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  prompts.dialogs.push_back(Station(1, 1, 3));
  Run(cmd::kNewStation);
  ASSERT_EQ(Doc().StationCount(), 2) << prompts.messages.join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(frame->CurrentStation(), 1);
  EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(frame->MdiArea()->subWindowList().front()->windowTitle(), QStringLiteral("Create FBD"));

  // Import fills the station's program; the station keeps its model and generation.
  prompts.paths.push_back(in);
  prompts.answers.push_back(true);
  Run(cmd::kImportProgram);
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  // The imported file was written for generation 0, while the station was made with generation 1
  // and model 3 and has to keep them.
  EXPECT_EQ(GenerationAndModel(1), (std::pair{1, 3}));
  if (const auto* fbd = dynamic_cast<const CFBDProgram*>(Doc().StationProgram(1))) {
    EXPECT_GT(fbd->m_Blocks.GetCount(), 20);
    EXPECT_GE(fbd->m_Wires.m_nCount, 1);
  }
  prompts.paths.push_back(Path("before"));  // typed without extension
  Run(cmd::kExportProgram);
  const std::string exported = ReadAll(Path("before.vrf"));
  // ReadAll gives an empty string for a missing file, so without this check the later comparisons
  // with exported could match on nothing.
  EXPECT_FALSE(exported.empty());

  prompts.paths.push_back(Path("blocks.kxp"));
  Run(cmd::kSaveAs);
  Doc().SetModifiedFlag(false);
  Run(cmd::kCloseProject);
  ASSERT_EQ(frame->GetDocument(), nullptr);
  prompts.paths.push_back(Path("blocks.kxp"));
  Run(cmd::kOpenProject);
  ASSERT_EQ(Doc().StationCount(), 2);
  EXPECT_EQ(Doc().StationKind(1), 1);
  EXPECT_EQ(GenerationAndModel(1), (std::pair{1, 3}));
  ASSERT_TRUE(frame->SelectStation(1));
  prompts.paths.push_back(Path("after.vrf"));
  Run(cmd::kExportProgram);
  EXPECT_EQ(ReadAll(Path("after.vrf")), exported);  // the program came back byte for byte
  prompts.paths.push_back(Path("blocks2.kxp"));
  Run(cmd::kSaveAs);
  // Saving the reopened project under a second name must produce an identical file, which covers
  // both stations and not just the FBD program.
  EXPECT_EQ(ReadAll(Path("blocks2.kxp")), ReadAll(Path("blocks.kxp")));

  if (!GetParam().real) return;  // the stand-in takes any file
  // A file that is no FBD program is refused by name and changes nothing.
  std::ofstream(std::filesystem::path(dir.path()) / "bad.vrf") << "not a program";
  // Cleared so that the check after the refused import shows whether that import marked the
  // project as changed.
  Doc().SetModifiedFlag(false);
  const CProgramBase* before = Doc().StationProgram(1);
  prompts.paths.push_back(Path("bad.vrf"));
  prompts.answers.push_back(true);
  Run(cmd::kImportProgram);
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages.back().contains(Path("bad.vrf"))) << prompts.messages.back().toStdString();
  EXPECT_EQ(Doc().StationProgram(1), before);
  EXPECT_FALSE(Doc().IsModified());
  prompts.paths.push_back(Path("still.vrf"));
  Run(cmd::kExportProgram);
  EXPECT_EQ(ReadAll(Path("still.vrf")), exported);
}

TEST_P(CMainFrameTest, RecentFileListOpensAndDropsEntriesThatFail) {
  for (const char* name : {"a.kxp", "b.kxp", "c.kxp", "d.kxp", "e.kxp"})
    ASSERT_TRUE(frame->OpenProjectFromPath(WriteProject(name, {{"st", 0}})));
  // Five projects were opened but the list holds four, newest first: e, d, c, b. The oldest,
  // a.kxp, has dropped out.
  ASSERT_EQ(frame->RecentFiles().Size(), 4u);
  EXPECT_EQ(frame->RecentFiles().Entries().front(), Path("e.kxp").toStdString());
  // They live in the application's one settings file, as the tool windows' places do.
  const QString section = QString::fromStdString(g_strEdition) + QStringLiteral("/Recent File List/");
  EXPECT_EQ(QSettings().value(section + QStringLiteral("File1")).toString(), Path("e.kxp"));
  QDir(QString::fromStdString(dir.path())).remove(QStringLiteral("c.kxp"));
  // Index 2 is c.kxp. Its failed open removes it and leaves e, d, b, so index 1 below is d.kxp,
  // which then moves to the front.
  frame->OnOpenRecentFile(2);  // c.kxp is gone
  EXPECT_EQ(frame->RecentFiles().Size(), 3u);
  EXPECT_TRUE(prompts.messages.back().contains(Path("c.kxp")));
  frame->OnOpenRecentFile(1);  // d.kxp moves to the top
  EXPECT_EQ(frame->RecentFiles().Entries().front(), Path("d.kxp").toStdString());
}

// The list starts as c, b, a and index 1 means b.kxp. Saving the new project on the way turns it
// into new, c, b, a, where index 1 is now c.kxp. The entry to drop must therefore be found by its
// path, not by the index that was clicked.
TEST_P(CMainFrameTest, ARecentFileThatFailsAfterTheSavePromptDropsItsOwnEntry) {
  for (const char* name : {"a.kxp", "b.kxp", "c.kxp"})
    ASSERT_TRUE(frame->OpenProjectFromPath(WriteProject(name, {{"st", 0}})));
  QDir(QString::fromStdString(dir.path())).remove(QStringLiteral("b.kxp"));
  // A new project saved on the way puts its file at the top, ahead of b.kxp.
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  ASSERT_TRUE(Doc().IsModified());
  prompts.saves.push_back(QMessageBox::Yes);
  prompts.paths.push_back(Path("new.kxp"));
  frame->OnOpenRecentFile(1);  // b.kxp, which cannot be opened
  EXPECT_EQ(frame->RecentFiles().Entries(),
            (std::vector<std::string>{Path("new.kxp").toStdString(), Path("c.kxp").toStdString(),
                                      Path("a.kxp").toStdString()}));
}

TEST_P(CMainFrameTest, SavePromptCancelKeepsTheProject) {
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  ASSERT_TRUE(Doc().IsModified());
  // Cancel stops the close itself, not just the saving, so the document must still be there.
  prompts.saves.push_back(QMessageBox::Cancel);
  Run(cmd::kCloseProject);
  EXPECT_NE(frame->GetDocument(), nullptr);
  // Yes asks for a path on the first save, then closes.
  prompts.saves.push_back(QMessageBox::Yes);
  prompts.paths.push_back(Path("saved.kxp"));
  Run(cmd::kCloseProject);
  EXPECT_EQ(frame->GetDocument(), nullptr);
  EXPECT_TRUE(QFileInfo::exists(Path("saved.kxp")));
}

TEST_P(CMainFrameTest, AFileThatCannotBeWrittenIsReportedOnce) {
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  // The folder does not exist, so nothing can be written at this path.
  const QString nowhere = Path("no-folder/p");
  const std::vector<std::pair<const char*, int>> commands = {
      {"Save", cmd::kSave}, {"Save As", cmd::kSaveAs}, {"Export", cmd::kExportProgram}};
  for (const auto& [name, id] : commands) {
    SCOPED_TRACE(name);
    prompts.errors.clear();
    // The project has no file yet, so Save asks for a path just as Save As does, and each of the
    // three commands uses up one queued path.
    prompts.paths.push_back(nowhere + (id == cmd::kExportProgram ? QStringLiteral(".vrl") : QStringLiteral(".kxp")));
    Run(id);
    ASSERT_EQ(prompts.errors.size(), 1) << prompts.errors.join(QLatin1Char('|')).toStdString();
    // The real document names the file; the stand-in says nothing of it and the frame's own word stands.
    if (GetParam().real) {
      EXPECT_TRUE(prompts.errors.front().contains(nowhere)) << prompts.errors.front().toStdString();
    }
  }
}

// Runs each TEST_P above twice, with names ending in /Fake and /Real, so one kind of document can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Documents, CMainFrameTest,
                         ::testing::Values(DocumentUnderTest{"Fake", false}, DocumentUnderTest{"Real", true}),
                         [](const ::testing::TestParamInfo<DocumentUnderTest>& info) { return info.param.name; });

}  // namespace qm::tests
