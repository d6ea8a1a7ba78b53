// A station named in Chinese, through the new project dialog, Save As, Close
// and Open of the main window.

#include "LadderStationWindow.h"

#include <core/app/ProjectFile.h>
#include <core/app/ShellCommandIds.h>
#include <core/platform/StringTable.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/app/CSelectModelDlg.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

// Drives the main window by queued answers: each helper or test pushes what the user would choose
// into prompts before it runs the command that asks. A command that needs several answers takes
// them from the queue of their kind, such as paths for file choosers and saves for the question
// about unsaved changes.
class CMainFrameStationNameTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// Answers the New Station dialog with `name`; whether the dialog took it.
  void NameNextStation(const QString& name) {
    // The name is captured by value because the answer runs later, when the command opens the
    // dialog and this function has already returned. An empty model list makes the answer false,
    // the same as a cancel.
    prompts.dialogs.push_back([name](QDialog& dialog) {
      auto& station = static_cast<gui::CNewStationDlg&>(dialog);
      station.findChild<QLineEdit*>(QStringLiteral("edtStationName"))->setText(name);
      return station.findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
    });
  }

  /// The caption and every label, button and group title the dialog shows.
  static QStringList ShownTexts(const QDialog& dialog) {
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) texts << button->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) texts << group->title();
    return texts;
  }

  // Runs one trip through the file: Save As to path, close, open the same path. The queued No
  // serves a save question on closing, so that the file stays as Save As wrote it. A failed ASSERT
  // here leaves only this helper, and the calling test goes on.
  void SaveCloseAndOpen(const QString& path) {
    prompts.paths.push_back(path);
    RunCommand(cmd::kSaveAs);
    prompts.saves.push_back(QMessageBox::No);
    RunCommand(cmd::kCloseProject);
    ASSERT_EQ(frame->GetDocument(), nullptr);
    prompts.paths.push_back(path);
    RunCommand(cmd::kOpenProject);
    ASSERT_NE(frame->GetDocument(), nullptr);
  }
};

// Checks both the name the user sees and the bytes on disk. The bytes D5 BE D2 BB of the second
// name would also decode as the two UTF-8 characters U+057E and U+04BB, so a reader that tried
// UTF-8 first would return a wrong name without any error.
TEST_F(CMainFrameStationNameTest, testAChineseNameIsSavedInTheFilesCodePageAndReadBack) {
  // The GBK bytes of the last two names are well-formed UTF-8 too.
  struct Case {
    const char* name;
    const char* gbk;
  };
  for (const Case& c : {Case{"泵站", "\xB1\xC3\xD5\xBE"}, Case{"站一", "\xD5\xBE\xD2\xBB"},
                        Case{"一楼", "\xD2\xBB\xC2\xA5"}}) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    prompts.saves.push_back(QMessageBox::No);
    NameNextStation(name);
    RunCommand(cmd::kNewProject);
    ASSERT_EQ(frame->GetDocument()->StationName(0), name.toStdString());

    const QString path = QString::fromStdString(appDir.file("chinese.kxp"));
    SaveCloseAndOpen(path);
    EXPECT_EQ(frame->GetDocument()->StationName(0), name.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading kHeaderBytes + 9 bytes and dropping the first kHeaderBytes + 4 leaves five: the four
    // GBK bytes of the name and the first zero after them.
    const QByteArray stored = file.read(ProjectFile::kHeaderBytes + 9).mid(ProjectFile::kHeaderBytes + 4);
    QByteArray expected(c.gbk, 4);
    expected.append('\0');  // the field's zeros
    // The file holds each byte of the field XORed with the key, padding included, so the expected
    // bytes go through the same step before the comparison.
    for (char& b : expected) b = static_cast<char>(static_cast<unsigned char>(b) ^ ProjectFile::kScrambleKey);
    EXPECT_EQ(stored.toHex().toStdString(), expected.toHex().toStdString());

    // The next Save keeps the name as it was typed.
    RunCommand(cmd::kSave);
    prompts.saves.push_back(QMessageBox::No);
    RunCommand(cmd::kCloseProject);
    prompts.paths.push_back(path);
    RunCommand(cmd::kOpenProject);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetDocument()->StationName(0), name.toStdString());
  }
}

// The letter Ł has no GBK code, so the name could not be stored. The station count must stay as it
// was, and the one message must quote the name.
TEST_F(CMainFrameStationNameTest, testANameTheFileCannotHoldIsRefusedByTheNewStationDialog) {
  const int stations = frame->GetDocument()->StationCount();
  prompts.messages.clear();
  NameNextStation(QStringLiteral("Łódź"));
  RunCommand(cmd::kNewStation);
  EXPECT_EQ(frame->GetDocument()->StationCount(), stations);
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("Łódź"))) << prompts.messages[0].toStdString();
}

// Builds its input by patching: Save As writes a valid file, the name field is overwritten in
// place, and the project is opened again from it. Together with the GBK test this holds the reader
// to GBK for bytes that fit both encodings and to UTF-8 for these.
TEST_F(CMainFrameStationNameTest, testSavingANameTheFileCannotHoldWarns) {
  // A project of an early build kept "Kraków ✓" as UTF-8; "✓" has no GBK code.
  const std::string path = appDir.file("early.kxp");
  prompts.paths.push_back(QString::fromStdString(path));
  RunCommand(cmd::kSaveAs);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  const QByteArray name = QStringLiteral("Kraków ✓").toUtf8();
  // Fills the whole field. The name takes 11 bytes in UTF-8, two for ó and three for ✓, so indexes
  // 0 to 10 carry text and the rest become scrambled zeros that cover what is left of the old
  // name.
  for (int i = 0; i < static_cast<int>(ProjectFile::kNameBytes); ++i) {
    const char b = i < name.size() ? name[i] : '\0';
    bytes[ProjectFile::kHeaderBytes + 4 + i] = static_cast<char>(static_cast<unsigned char>(b) ^ ProjectFile::kScrambleKey);
  }
  // readAll left the position at the end. Without the seek the patched copy would be appended and
  // the old name would still be read.
  file.seek(0);
  file.write(bytes);
  file.close();
  prompts.saves.push_back(QMessageBox::No);
  RunCommand(cmd::kCloseProject);
  prompts.paths.push_back(QString::fromStdString(path));
  RunCommand(cmd::kOpenProject);
  ASSERT_NE(frame->GetDocument(), nullptr);
  EXPECT_EQ(frame->GetDocument()->StationName(0), name.toStdString());

  prompts.messages.clear();
  RunCommand(cmd::kSave);
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("Kraków ✓"))) << prompts.messages[0].toStdString();
}

TEST_F(CMainFrameStationNameTest, testTheNewStationAndSelectModelDialogsSpeakTheChosenLanguage) {
  struct Case {
    Language language;
    std::vector<const char*> station;
    std::vector<const char*> model;
  };
  const Case cases[] = {
      {Language::Chinese,
       {"选择机型", "站点名称", "新建", "导入", "打开", "确定", "取消"},
       {"选择机型", "规格", "版本", "DI/DO", "确定", "取消"}},
      {Language::English,
       {"Select Model", "Station name", "New", "Import", "Open...", "OK", "Cancel"},
       {"Select Model", "Model range", "Version", "DI/DO", "OK", "Cancel"}},
  };
  // The string table is one instance for the whole process, so the destructor puts English back
  // however the test ends. Otherwise later tests that compare English texts would run in the last
  // language set.
  struct EnglishAfter {
    ~EnglishAfter() { StringTable::instance().setLanguage(Language::English); }
  } restore;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    StringTable::instance().setLanguage(c.language);
    // Each expected text must equal a whole caption, not just part of one. Further texts in the
    // dialog are allowed.
    const auto expectShown = [](const QDialog& dialog, const std::vector<const char*>& expected) {
      const QStringList shown = ShownTexts(dialog);
      for (const char* text : expected)
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " in " << shown.join(QLatin1Char('|')).toStdString();
    };
    // The checks sit inside the answer, which would pass unnoticed if the dialog never opened.
    // This flag proves that it ran and met the right dialog.
    bool stationSeen = false;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      stationSeen = dynamic_cast<gui::CNewStationDlg*>(&dialog) != nullptr;
      expectShown(dialog, c.station);
      return false;
    });
    RunCommand(cmd::kNewStation);
    EXPECT_TRUE(stationSeen);
    bool modelSeen = false;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      modelSeen = dynamic_cast<gui::CSelectModelDlg*>(&dialog) != nullptr;
      expectShown(dialog, c.model);
      return false;
    });
    RunCommand(cmd::kSelectModel);
    EXPECT_TRUE(modelSeen);
  }
  EXPECT_EQ(frame->GetDocument()->StationCount(), 1);  // both cancelled
}

}  // namespace
}  // namespace qm::tests
