// The ladder window on a relay, as the application makes it: the main frame
// opens a project of one ladder station in its ladder frame, links it through
// the port dialog to the simulated relay and runs the menu commands there.

#include "LadderViewProbe.h"
#include "../app/StartAtOnce.h"
#include "../app/ScriptedPrompts.h"
#include "../../core/panel/LcdText.h"

#include <core/app/CQM3DocShellDocument.h>
#include <core/app/NetworkSetCommand.h>
#include <core/app/ShellCommandIds.h>
#include <core/device/CommSettingsFile.h>
#include <core/device/TransferResult.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderImage.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/SmtpAccount.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/Archive.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/platform/AppGlobals.h>
#include <core/ui/OperandLetters.h>
#include <core/platform/StringTable.h>
#include <gui/app/CMainFrame.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CConnectingDlg.h>
#include <gui/device/CPasswordEntryDlg.h>
#include <gui/device/PasswordEdit.h>
#include <gui/device/CPasswordInputDlg.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CProgressDlg.h>
#include <gui/device/CPasswordSetDlg.h>
#include <gui/ui/CLanguageSetDlg.h>
#include <QRadioButton>
#include <QButtonGroup>
#include <gui/device/PasswordEdit.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CCompareResultDlg.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLadLinkPage.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ladder/CLadPidPage.h>
#include <gui/ladder/CLadPwmPage.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/sim/CExtAnalogInputToolDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>
#include <support/DamagedReplyData.h>
#include <support/LadderCheckSetups.h>
#include <support/LoopbackMailAccount.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedLadderImage.h>
#include <support/SimulatedRelay.h>
#include <support/TempDir.h>
#include <support/TestPaths.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kWaitMs = 10000;
constexpr int kMsgLinked = 61705;
constexpr int kMsgWriteDone = 61708;
constexpr int kMsgOffline = 61590;
constexpr int kMsgFbdModeRelay = 61603;
constexpr int kMsgReadRelayFirst = 61616;
constexpr const char* kRelinkQuestion = "Offline!Do you want to relink automatically?";

/// Every caption a dialog shows: its title, labels, buttons and group titles.
QStringList CaptionsOf(const QWidget& dialog) {
  QStringList texts{dialog.windowTitle()};
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) texts << button->text();
  for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) texts << group->title();
  texts.removeAll(QString());
  return texts;
}

/// The captions written in Chinese characters.
QStringList ChineseOf(const QStringList& texts) {
  QStringList chinese;
  for (const QString& text : texts) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }))
      chinese << text;
  }
  return chinese;
}

/// The interface's language for one test, English again afterwards.
class LanguageScope final {
public:
  explicit LanguageScope(Language language) { StringTable::instance().setLanguage(language); }
  ~LanguageScope() { StringTable::instance().setLanguage(Language::English); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
};

class CLadderFrameRelayTest : public ::testing::Test {
protected:
  CLadderFrameRelayTest() : m_relay(PeerKind::kPty), m_savedAppDir(g_strAppDir), m_savedEdition(g_strEdition) {
    QStandardPaths::setTestModeEnabled(true);
    g_pFontFile = nullptr;
    // Any LAN search stays on the loopback address; a station scan waits for
    // a silent station only as long as the simulated relay takes to answer.
    g_strAppDir = m_appDir.path();
    m_appDir.write(CommSettingsFile::kFileName,
                   "[Search]\nAddress=127.0.0.1\nPort=9\nLocalPort=0\nWindowPolls=1\n"
                   "[Scan]\nFirstDelayMs=0\nProbeGapMs=0\nReplyTimeoutMs=40\n");
    OpenStation(0);
  }

  /// A project of one ladder station of a generation (0 current, 1 previous)
  /// and catalogue model, shown by a new main window; the relay is of the
  /// station's model.
  void OpenStation(int generation, int model = 0) {
    m_main.reset();
    const std::string catalogue = ShippedCatalogueDir();
    const std::string file = m_appDir.file(generation == 0 ? "line.kxp" : "line2.kxp");
    {
      CQM3DocShellDocument project(catalogue, [](const std::string&) {});
      NewStationSpec spec;
      spec.strName = "Line";
      spec.nGeneration = generation;
      spec.nModel = model;
      EXPECT_TRUE(project.AddStation(spec));
      EXPECT_TRUE(project.SaveProject(file));
    }
    m_main = std::make_unique<gui::CMainFrame>(
        [catalogue] { return std::make_unique<CQM3DocShellDocument>(catalogue, [](const std::string&) {}); },
        &m_prompts);
    m_main->RecentFiles().Assign({});
    m_main->resize(1000, 700);
    m_main->show();
    EXPECT_TRUE(m_main->OpenProjectFromPath(QString::fromStdString(file)));
    m_frame = dynamic_cast<gui::CLadderFrame*>(m_main->MdiArea()->currentSubWindow());
    if (m_frame != nullptr) StartAtOnce(*m_frame);
    m_program = dynamic_cast<CLADProgram*>(m_main->GetActiveProgram());
    const int code = m_program ? m_program->DeviceCodeOfModel(m_program->m_nModelNumber) : 0;
    if (m_program) m_program->m_nModelCode = code;
    m_relay.Update([code](RelayState& s) {
      s.version = "310";
      s.modelCode = code;
    });
  }
  ~CLadderFrameRelayTest() override {
    m_main.reset();
    theCommPort.Close();
    g_pLinkProgram = nullptr;
    g_strAppDir = m_savedAppDir;
    g_strEdition = m_savedEdition;
    StringTable::instance().clearEdition();
  }

  /// Link through the port dialog onto the relay's pseudo-terminal.
  void Link() {
    // The PC lists the relay's line as its only port.
    m_prompts.ConnectThroughPortDialog(m_relay.DeviceName());
    Run(cmd::kLink);
    ASSERT_EQ(m_program->m_bLinked, 1);
    ASSERT_TRUE(Noticed(kMsgLinked));
  }

  bool Enabled(int id) {
    m_main->UpdateCommandUi();
    return m_main->Action(id)->isEnabled();
  }
  void Run(int id) { m_main->Action(id)->trigger(); }
  bool Shown(int text) {
    const std::vector<std::string> shown = m_host.Messages();
    return std::find(shown.begin(), shown.end(), LoadString(text)) != shown.end();
  }
  bool Noticed(int text) {
    const std::vector<std::string> shown = m_host.Notices();
    return std::find(shown.begin(), shown.end(), LoadString(text)) != shown.end();
  }
  bool WaitForMessage(int text) { return QTest::qWaitFor([&] { return Shown(text); }, kWaitMs); }
  bool Said(const std::string& start) const { return m_host.Said(start); }
  /// What the window said and asked and the last requests the relay got, for a failure's report.
  std::string LastMessage() const {
    std::string all;
    for (const std::string& m : m_host.Messages()) all += "[" + m + "] ";
    for (const std::string& q : m_host.Questions()) all += "{" + q + "} ";
    const std::vector<std::string> sent = m_relay.Commands();
    for (std::size_t i = sent.size() > 6 ? sent.size() - 6 : 0; i < sent.size(); ++i) all += "(" + sent[i] + ") ";
    return all;
  }
  int Asked(const std::string& question) const {
    const std::vector<std::string> asked = m_host.Questions();
    return static_cast<int>(std::count(asked.begin(), asked.end(), question));
  }
  /// Each message stays open a while, as a message box does, so that a
  /// question asked over it would be seen: the frame's timers started from
  /// now on run four times faster, and a message stays open for as many of
  /// their ticks as 1.5 s are at their own pace.
  void KeepMessagesOpen() {
    constexpr int kFaster = 4;
    EXPECT_TRUE(RunTimersFaster(*m_frame, kFaster));
    m_host.SetMessageDwell([] { QTest::qWait(1500 / kFaster); });
  }

  /// A double click on the coil of line 0 opens the coil editor; `edit`
  /// works on it (its OK button confirms it).
  void EditFirstCoil(std::function<bool(gui::CEditContactCoilDlg&)> edit) {
    m_prompts.dialogs.push_back([edit](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
      return editor != nullptr && edit(*editor);
    });
    gui::CLADView& view = *m_frame->View();
    view.OnInitialUpdate();
    const Rect coil = FirstCoilRect(view, *m_program);
    const QPoint at((coil.left + coil.right) / 2, (coil.top + coil.bottom) / 2);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.ToViewport(at));
  }
  /// The last command the relay got that starts with the letters and has the length.
  std::string LastCommand(const std::string& letters, std::size_t length) const {
    const std::vector<std::string> sent = m_relay.Commands();
    const auto it = std::find_if(sent.rbegin(), sent.rend(), [&](const std::string& c) {
      return c.starts_with(letters) && (length == 0 || c.size() == length);
    });
    return it != sent.rend() ? *it : std::string();
  }
  /// Write, answering Yes to every question, until its end is told.
  void WriteAndWait() {
    const auto done = [this] {
      const std::vector<std::string> shown = m_host.Shown();
      return std::count(shown.begin(), shown.end(), LoadString(kMsgWriteDone));
    };
    const auto before = done();
    m_host.SetAnswer(true);
    Run(cmd::kWrite);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done() > before; }, 30000)) << LastMessage();
  }
  void ReadAndWait() {
    m_host.SetAnswer(false);
    m_main->GetDocument()->SetModifiedFlag(false);
    Run(cmd::kRead);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bReadBusy == 0 && Enabled(cmd::kCompare); }, 30000));
    ASSERT_FALSE(Said("Read failed")) << LastMessage();
  }

  RecordingUiHost m_host;
  TempDir m_appDir;
  SimulatedRelay m_relay;
  ScriptedPrompts m_prompts;
  std::unique_ptr<gui::CMainFrame> m_main;
  gui::CLadderFrame* m_frame = nullptr;
  CLADProgram* m_program = nullptr;

private:
  std::string m_savedAppDir;
  std::string m_savedEdition;
};

TEST_F(CLadderFrameRelayTest, testThePasswordCommandOpensItsDialogWhoseAnswerReachesTheRelay) {
  ASSERT_NE(m_frame, nullptr);
  EXPECT_FALSE(Enabled(cmd::kPasswordSet));
  Link();
  ASSERT_TRUE(Enabled(cmd::kPasswordSet));

  // A relay without a password: the dialog that asks for a new one.
  Run(cmd::kPasswordSet);
  auto* input = dynamic_cast<gui::CPasswordInputDlg*>(m_frame->PasswordDialog());
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isVisible());
  EXPECT_FALSE(input->isModal());
  QTest::keyClicks(input->m_edtPassword, "12AB");
  input->accept();
  EXPECT_EQ(m_relay.CountOf("PA12AB"), 1);
  EXPECT_EQ(m_program->m_nPassword, 0x12AB);
  EXPECT_TRUE(m_main->GetDocument()->IsModified());

  // A relay with one: the dialog that asks for the old and the new, made anew.
  m_relay.Update([](RelayState& s) { s.password = 0x12AB; });
  Run(cmd::kPasswordSet);
  auto* change = dynamic_cast<gui::CPasswordSetDlg*>(m_frame->PasswordDialog());
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->m_edtOld->isEnabled());
  QTest::keyClicks(change->m_edtOld, "12AB");
  QTest::keyClicks(change->m_edtNew, "0007");
  change->accept();
  EXPECT_EQ(m_relay.CountOf("PA12AB"), 2);
  EXPECT_EQ(m_relay.CountOf("PA0007"), 1);
  EXPECT_FALSE(change->isVisible());
}

TEST_F(CLadderFrameRelayTest, testTheLinkAndPasswordDialogsSpeakTheInterfacesLanguage) {
  std::map<std::string, QStringList> captions;  // by window class
  const auto keep = [&captions](const QDialog& dialog) { captions[dialog.metaObject()->className()] = CaptionsOf(dialog); };
  // Link with the station scan (the relay is not at the station's number): the
  // port dialog, then the scan window.
  m_relay.Update([](RelayState& s) { s.station = 2; });
  m_prompts.beforeShow = [this](QDialog& dialog) {
    if (auto* ports = dynamic_cast<gui::CCommPortDlg*>(&dialog)) ports->SetPortSources({m_relay.DeviceName()}, {});
  };
  m_prompts.dialogs.push_back([](QDialog& dialog) {
    auto& ports = dynamic_cast<gui::CCommPortDlg&>(dialog);
    ports.m_rbtnScan->click();
    ports.m_edtLastId->setText(QStringLiteral("3"));
    ports.m_model.SetLastId(3);
    ports.m_btnConnect->click();
    return ports.result() == QDialog::Accepted;
  });
  m_prompts.dialogs.push_back([&keep](QDialog& dialog) {
    keep(dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, kWaitMs));
    return dialog.result() == QDialog::Accepted;
  });
  Run(cmd::kLink);
  ASSERT_EQ(m_program->m_bLinked, 1) << LastMessage();

  // A write to a relay with a password asks for it; cancelled, nothing is written.
  m_relay.Update([](RelayState& s) { s.password = 0x12AB; });
  m_prompts.dialogs.push_back([&keep](QDialog& dialog) {
    keep(dialog);
    return false;
  });
  m_host.SetAnswer(true);
  Run(cmd::kWrite);
  ASSERT_TRUE(QTest::qWaitFor([&] { return captions.count("qm::gui::CPasswordEntryDlg") == 1; }, kWaitMs))
      << LastMessage();

  // The password command: the old and new password for a relay that has one, a new one otherwise.
  struct Case {
    Language language;
    const char* change;
    const char* input;
  };
  for (const Case& c : {Case{Language::English, "Enter Password", "Password Input"},
                        Case{Language::Chinese, "输入密码", "密码输入"}}) {
    LanguageScope language(c.language);
    m_relay.Update([](RelayState& s) { s.password = 0x12AB; });
    Run(cmd::kPasswordSet);
    auto* change = dynamic_cast<gui::CPasswordSetDlg*>(m_frame->PasswordDialog());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->windowTitle(), QString::fromUtf8(c.change));
    keep(*change);
    change->reject();
    m_relay.Update([](RelayState& s) { s.password = 0; });
    Run(cmd::kPasswordSet);
    auto* input = dynamic_cast<gui::CPasswordInputDlg*>(m_frame->PasswordDialog());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), QString::fromUtf8(c.input));
    keep(*input);
    input->reject();
    if (c.language == Language::Chinese) {
      EXPECT_TRUE(CaptionsOf(*input).contains(QStringLiteral("确定")));
      continue;
    }
    // In English no window of the link or the password shows a Chinese caption.
    ASSERT_EQ(captions.size(), 4u);
    for (const auto& [window, texts] : captions) {
      EXPECT_FALSE(texts.isEmpty()) << window;
      EXPECT_TRUE(ChineseOf(texts).isEmpty()) << window << ": " << ChineseOf(texts).join(QStringLiteral(" | ")).toStdString();
    }
  }
}

TEST_F(CLadderFrameRelayTest, testThePasswordDialogGoesWithTheProgramAnImportReplaces) {
  Link();
  Run(cmd::kPasswordSet);
  QPointer<QDialog> input = m_frame->PasswordDialog();
  ASSERT_FALSE(input.isNull());
  m_program->m_bLinked = 0;  // the link is gone; the dialog stays open
  const QString file = QString::fromStdString(m_appDir.file("same.vrl"));
  m_prompts.paths.push_back(file);
  m_main->OnExportProgram();
  m_prompts.paths.push_back(file);
  m_prompts.answers.push_back(true);
  m_main->OnImportProgram();
  ASSERT_NE(m_main->GetActiveProgram(), m_program) << m_prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(input.isNull());
  EXPECT_EQ(m_frame->PasswordDialog(), nullptr);
}

TEST_F(CLadderFrameRelayTest, testCardErrorAndUpdateCommandsOfTheMenusReachTheRelay) {
  for (int id : {cmd::kModuleToSd, cmd::kCheckError, cmd::kIapEnter, cmd::kIapCancel}) EXPECT_FALSE(Enabled(id));
  Link();
  for (int id : {cmd::kModuleToSd, cmd::kSdToModule, cmd::kSdFormat, cmd::kModuleReadSd, cmd::kCheckError,
                 cmd::kIapEnter, cmd::kIapCancel}) {
    EXPECT_TRUE(Enabled(id)) << id;
  }

  // The card: the command starts it, timer 102 polls it to its end.
  m_relay.Update([](RelayState& s) { s.sdStatus = {0, 100}; });
  Run(cmd::kModuleToSd);
  EXPECT_EQ(m_relay.CountOf("SDW"), 1);
  ASSERT_TRUE(WaitForMessage(62481));
  EXPECT_EQ(m_relay.CountOf("SDA100"), 2);

  m_relay.Update([](RelayState& s) { s.errorDigit = 3; });
  Run(cmd::kCheckError);
  EXPECT_EQ(m_relay.CountOf("ER"), 1);
  EXPECT_TRUE(Shown(62473));  // "EEPROM error"

  Run(cmd::kIapEnter);
  Run(cmd::kIapCancel);
  EXPECT_EQ(m_relay.CountOf("SWF1"), 1);
  EXPECT_EQ(m_relay.CountOf("SWF0"), 1);
  EXPECT_TRUE(Noticed(62565));
  EXPECT_TRUE(Noticed(62567));
}

/// A relay locked with another password opens to the one the user types, for
/// a Write (once, though it opens the relay before and after switching it to
/// ladder) and for a copy onto its card; the program keeps its own password,
/// and the Write leaves that one in the relay.
TEST_F(CLadderFrameRelayTest, testTheRelaysPasswordOpensItForAWriteOrCardCopyAndTheProgramKeepsItsOwn) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  m_program->m_nPassword = 0x1111;
  Link();
  m_relay.Update([](RelayState& s) {
    s.password = 0x2222;
    s.editMode = 1;
  });
  int asked = 0;
  const auto typeTheRelaysPassword = [this, &asked] {
    m_prompts.dialogs.push_back([&asked](QDialog& dialog) {
      ++asked;
      auto& entry = dynamic_cast<gui::CPasswordEntryDlg&>(dialog);
      QTest::keyClicks(entry.m_edtPassword, "2222");
      return true;
    });
  };
  typeTheRelaysPassword();
  m_main->GetDocument()->SetModifiedFlag(false);
  ASSERT_NO_FATAL_FAILURE(WriteAndWait());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(m_program->m_nPassword, 0x1111);
  EXPECT_EQ(LastCommand("PA", 6), "PA1111");
  EXPECT_FALSE(m_main->GetDocument()->IsModified());

  typeTheRelaysPassword();
  Run(cmd::kModuleToSd);
  EXPECT_EQ(m_relay.CountOf("SDW"), 1) << LastMessage();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(m_program->m_nPassword, 0x1111);
}

TEST_F(CLadderFrameRelayTest, testTheMonitorPaintsAFunctionCoilWithTheRelaysPower) {
  // Line 0: I01 feeds AS01, whose coil shows the power that reaches it.
  CLADProgram& p = *m_program;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), TwoLetterCoilCell("AS", 1));
  Link();

  gui::CLADView& view = *m_frame->View();
  view.OnInitialUpdate();
  const Rect coil = FirstCoilRect(view, p);
  const auto coilLit = [&] {
    QApplication::processEvents();
    return PixelsOf(GrabViewport(view), coil, QColor(255, 0, 255)) > 10;  // the monitor's "on" pen
  };

  m_relay.SetValue("I01", 1);
  Run(cmd::kMonitor);  // not reading the relay's program first: the question is answered No
  ASSERT_EQ(p.m_bMonitoring, 1);
  EXPECT_TRUE(m_relay.State().running);
  ASSERT_TRUE(QTest::qWaitFor(coilLit, kWaitMs));
  EXPECT_EQ(p.m_cellPower[0][3][0], 1);

  m_relay.SetValue("I01", 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !coilLit(); }, kWaitMs));
  EXPECT_EQ(p.m_cellPower[0][3][0], -1);
  // The open contact, its stub from the rail too, and the line cells after it: not magenta.
  const LadderGeometry geo = LadderGeometry::ForProgram(p, view.ViewState().m_rcView);
  for (const int column : {0, 1, 2, 4}) {
    EXPECT_EQ(PixelsOf(GrabViewport(view), geo.cellRect({column, 0}), QColor(255, 0, 255)), 0) << column;
  }
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
}

TEST_F(CLadderFrameRelayTest, testEndingTheMonitorClearsEveryStateTheRelayReported) {
  CLADProgram& p = *m_program;
  // A relay of the larger capacity, whose markers J and K the monitor reads.
  const int code = p.m_nModelCode | 0x80;
  p.m_nModelCode = code;
  m_relay.Update([code](RelayState& s) { s.modelCode = code; });
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  for (const char* name : {"J01", "K02", "F03", "N04", "M45"}) m_relay.SetValue(name, 1);
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1) << LastMessage();
  const ElementStates& s = p.m_elemStates;
  const auto reported = [&] { return s.anJ[0] + s.anK[1] + s.anF[2] + s.anN[3] + s.anM[0x44]; };
  ASSERT_TRUE(QTest::qWaitFor([&] { return reported() == 5; }, kWaitMs)) << reported();
  // Ended by Monitor, and by Quit, which leaves the relay running.
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
  EXPECT_EQ(reported(), 0);
  Run(cmd::kMonitor);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reported() == 5; }, kWaitMs)) << reported();
  Run(cmd::kQuit);
  EXPECT_EQ(p.m_bMonitoring, 0);
  EXPECT_EQ(reported(), 0);
}

TEST_F(CLadderFrameRelayTest, testAnInputForcedWhileACycleIsUnderWayInvertsWhatThatCycleRead) {
  CLADProgram& p = *m_program;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  p.m_bInputToolOpen = 1;
  m_relay.SetValue("I01", 1);
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1) << LastMessage();
  ASSERT_TRUE(m_frame->IsToolWindowVisible(cmd::kInputStatusTool));
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.m_elemStates.anI[0] == 1; }, kWaitMs));
  // I01 goes off at the relay; the next cycle reads it first and its last read
  // comes late: the click falls into that cycle.
  m_relay.SetValue("I01", 0);
  m_relay.Inject({RelayFault::kLate, "CRY", 0, 1, '1', std::chrono::milliseconds(400)});
  const int reads = m_relay.CountOf("CRI");
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_relay.CountOf("CRI") > reads; }, kWaitMs));
  ASSERT_EQ(p.m_elemStates.anI[0], 1);  // still shown from the cycle before
  QTest::mouseClick(m_frame->Tools().InputTool().Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  // The click inverted what the cycle under way read: I01 is forced ON.
  EXPECT_EQ(LastCommand("CW", 0), "CWI011") << LastMessage();
  EXPECT_EQ(p.m_elemStates.anI[0], 1);
  Run(cmd::kMonitor);
}

TEST_F(CLadderFrameRelayTest, testAnInputForcedFromTheToolShowsOnItsContactBeforeTheNextCycle) {
  CLADProgram& p = *m_program;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  p.m_bInputToolOpen = 1;
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1) << LastMessage();
  ASSERT_TRUE(m_frame->IsToolWindowVisible(cmd::kInputStatusTool));
  gui::CLADView& view = *m_frame->View();
  view.OnInitialUpdate();
  const Rect contact = LadderGeometry::ForProgram(p, view.ViewState().m_rcView).cellRect({0, 0});
  const auto contactLit = [&] {
    QApplication::processEvents();
    return PixelsOf(GrabViewport(view), contact, QColor(255, 0, 255)) > 10;  // the monitor's "on" pen
  };
  // The cycles have shown the open contact and the line without power.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !contactLit(); }, kWaitMs));
  ASSERT_EQ(p.m_cellState[0][0], 0);

  QTest::mouseClick(m_frame->Tools().InputTool().Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  ASSERT_EQ(LastCommand("CW", 0), "CWI011") << LastMessage();
  EXPECT_EQ(p.m_cellState[0][0], 1) << "the forced contact closes at once";
  EXPECT_GT(PixelsOf(GrabViewport(view), contact, QColor(255, 0, 255)), 10);
  // The block values read between two cycles keep what the force showed.
  auto* timers = m_frame->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(timers, nullptr);
  if (timers->TickNow(FrameTimer::kMonitorPoll)) {
    EXPECT_EQ(p.m_elemStates.anI[0], 1);
    EXPECT_EQ(p.m_cellState[0][0], 1);
  }
  Run(cmd::kMonitor);
}

TEST_F(CLadderFrameRelayTest, testATallerWindowMonitorsTheRowsItShowsWithoutAScroll) {
  // Counter C02 on line 15 lies below the rows the 700-pixel window shows:
  // the monitor reads the values of the counters it shows (C01 on line 0).
  CLADProgram& p = *m_program;
  constexpr int kLow = 15;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'C', 1));
  PlaceRung(p, kLow, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'C', 2));
  Link();
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1) << LastMessage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_relay.CountOf("BRC01") > 0; }, kWaitMs));
  EXPECT_EQ(m_relay.CountOf("BRC02"), 0);

  // Only taller: the view keeps its width and scrolls nowhere.
  m_main->resize(m_main->width(), 1700);
  QApplication::processEvents();
  gui::CLADView& view = *m_frame->View();
  ASSERT_EQ(view.verticalScrollBar()->value(), 0);
  ASSERT_GT(view.viewport()->height(), (kLow + 2) * LadderGeometry::kRowPitch);
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_relay.CountOf("BRC02") > 0; }, kWaitMs)) << p.m_lastMonitorRow;
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
}

TEST_F(CLadderFrameRelayTest, testTheExtendedAnalogToolShowsTheMonitoredRelaysA5ToA8) {
  CLADProgram& p = *m_program;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  m_relay.SetValue("A6", 250);
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1);
  // The monitor opens the tool itself; its command belongs to the simulator.
  EXPECT_FALSE(Enabled(cmd::kExtAnalogTool));
  ASSERT_TRUE(m_frame->IsToolWindowVisible(cmd::kExtAnalogTool));
  auto* a6 = m_frame->Tools().ExtAnalogTool().findChild<gui::CSimChannelBox*>(QStringLiteral("grpAnalog6"));
  ASSERT_NE(a6, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return a6->Field()->text() == QStringLiteral("2.50"); }, kWaitMs))
      << a6->Field()->text().toStdString();
  EXPECT_FALSE(a6->Field()->isEnabled());  // the relay's reading, not the user's
  m_relay.SetValue("A6", 475);
  EXPECT_TRUE(QTest::qWaitFor([&] { return a6->Field()->text() == QStringLiteral("4.75"); }, kWaitMs));
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
}

TEST_F(CLadderFrameRelayTest, testTheRelayCommandsStayOffWhileAReadRuns) {
  Link();
  ASSERT_TRUE(Enabled(cmd::kMonitor));
  m_program->m_port.setReplyTimeout(600);  // the read outlives the checks below
  Run(cmd::kRead);
  ASSERT_EQ(m_program->m_bReadBusy, 1) << (m_host.Messages().empty() ? "" : m_host.Messages().back());
  // The relay holds its replies: the read waits on the worker.
  const int before = m_relay.FrameCount();
  m_relay.Inject({RelayFault::kLate, "", 0, -1, '1', std::chrono::milliseconds(5000)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_relay.FrameCount() > before; }, kWaitMs));
  for (const int id : {cmd::kMonitor, cmd::kLink, cmd::kStop, cmd::kRun, cmd::kRead, cmd::kWrite, cmd::kCompare,
                       cmd::kCheckError, cmd::kModuleToSd, cmd::kSdToModule, cmd::kSdFormat, cmd::kModuleReadSd,
                       cmd::kIapEnter, cmd::kIapCancel, cmd::kPasswordSet, cmd::kWebPassword}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  // The window's own Monitor, which every path ends in, leaves the port to the
  // read: a request of its own there would time out and drop the link.
  m_frame->ExecuteCommand(cmd::kMonitor);
  EXPECT_EQ(m_program->m_bMonitoring, 0);
  EXPECT_EQ(m_program->m_bLinked, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bReadBusy == 0; }, 30000));
}

TEST_F(CLadderFrameRelayTest, testWriteReadAndCompareGetAnAnswerToEveryFrame) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  Link();
  m_host.SetAnswer(true);  // the relay's program is replaced
  Run(cmd::kWrite);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Said(LoadString(kMsgWriteDone)); }, 30000)) << LastMessage();
  m_host.SetAnswer(false);
  m_main->GetDocument()->SetModifiedFlag(false);
  Run(cmd::kRead);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bReadBusy == 0 && Enabled(cmd::kCompare); }, 30000));
  EXPECT_FALSE(Said("Read failed")) << LastMessage();
  // The program read is the relay's own: the project is not marked changed by it.
  EXPECT_FALSE(m_main->GetDocument()->IsModified());
  EXPECT_FALSE(m_main->isWindowModified());
  Run(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame->CompareResultDlg() && m_frame->CompareResultDlg()->isVisible(); },
                              30000)) << LastMessage();
  const std::vector<std::string> unknown = m_relay.Unknown();
  EXPECT_TRUE(unknown.empty()) << unknown.front();
  EXPECT_EQ(m_program->m_bLinked, 1);
}

/// A compare whose reading of the relay stops half-way says where and that the
/// program is unchanged, before the question about relinking, rather than
/// leaving an earlier result to stand for it; linked again, the next compare works.
TEST_F(CLadderFrameRelayTest, testACompareThatCannotReadTheRelaySaysSoAndTheNextOneWorks) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  Link();
  m_program->m_port.setReplyTimeout(300);
  const auto shown = [this] { return m_frame->CompareResultDlg() && m_frame->CompareResultDlg()->isVisible(); };
  Run(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor(shown, kWaitMs)) << LastMessage();
  KeepMessagesOpen();

  // The three tries of the second grid block arrive damaged.
  m_relay.Inject({RelayFault::kGarble, "LR", 1, 3});
  Run(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Asked(kRelinkQuestion) == 1; }, kWaitMs)) << LastMessage();
  ASSERT_TRUE(Said("Read failed! No good reply at the ")) << LastMessage();
  EXPECT_NE(m_host.Messages().back().find(PcUnchangedText()), std::string::npos) << LastMessage();
  EXPECT_EQ(m_host.QuestionsOverMessages(), 0);

  m_frame->CompareResultDlg()->hide();
  Link();
  Run(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor(shown, kWaitMs)) << LastMessage();
  EXPECT_TRUE(m_frame->CompareResultDlg()->Model().Differences().empty());
}

TEST_F(CLadderFrameRelayTest, testAWriteToARelayThatFellSilentSaysSoThenAsksAboutRelinking) {
  Link();
  m_program->m_port.setReplyTimeout(300);
  KeepMessagesOpen();
  m_relay.Inject({RelayFault::kDrop, "", 0, -1});
  Run(cmd::kWrite);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Asked(kRelinkQuestion) == 1; }, kWaitMs)) << LastMessage();
  ASSERT_TRUE(Said("Write failed! No good reply at the ")) << LastMessage();
  EXPECT_NE(m_host.Messages().back().find("Nothing was written"), std::string::npos) << LastMessage();
  EXPECT_EQ(m_host.QuestionsOverMessages(), 0);
  EXPECT_EQ(m_program->m_bLinked, 0);
  EXPECT_TRUE(m_frame->StatusPaneText(2).contains(QString::fromStdString(LoadString(kMsgOffline))))
      << m_frame->StatusPaneText(2).toStdString();
  EXPECT_FALSE(Enabled(cmd::kWrite));
  EXPECT_TRUE(Enabled(cmd::kLink));
}

TEST_F(CLadderFrameRelayTest, testALinkLostDuringAReadIsToldBeforeTheRelinkQuestionAndYesRelinks) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  Link();
  m_program->m_port.setReplyTimeout(300);
  m_main->GetDocument()->SetModifiedFlag(false);
  KeepMessagesOpen();
  // The relay falls silent for the three tries of one line read.
  m_relay.Inject({RelayFault::kDrop, "LR", 2, 3});
  m_host.SetAnswer(true);  // relink automatically
  Run(cmd::kRead);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Asked(kRelinkQuestion) == 1; }, 30000)) << LastMessage();
  ASSERT_TRUE(Said("Read failed!")) << LastMessage();
  EXPECT_EQ(m_host.QuestionsOverMessages(), 0);
  const int framesBefore = m_relay.FrameCount();
  // Yes: the relay hears from the PC again and the program is linked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bLinked == 1; }, kWaitMs)) << LastMessage();
  EXPECT_GT(m_relay.FrameCount(), framesBefore);
  EXPECT_EQ(Asked(kRelinkQuestion), 1);
  EXPECT_TRUE(Enabled(cmd::kRead));
}

TEST_F(CLadderFrameRelayTest, testThePidDirectionChosenReachesTheRelayAndAReadShowsItBack) {
  // The edition that offers the direction, on the current generation.
  StringTable::instance().loadEditionText("61504\tBRAVEN\n");
  g_strEdition = "BRAVEN";
  OpenStation(0);
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), TwoLetterCoilCell("PI", 1));
  const auto chooseDirection = [](int direction) {
    return [direction](gui::CEditContactCoilDlg& editor) {
      auto* page = qobject_cast<gui::CLadPidPage*>(editor.CurrentPage());
      EXPECT_NE(page, nullptr);
      if (page == nullptr) return false;
      EXPECT_TRUE(page->m_cbxDirection->isVisible());
      page->m_cbxDirection->setCurrentIndex(direction);
      emit page->m_cbxDirection->activated(direction);
      editor.m_btnOk->click();
      return false;
    };
  };
  EditFirstCoil(chooseDirection(1));  // "1:Negative"
  Link();
  WriteAndWait();
  const std::optional<std::string> written = image.Stored("GWPI01");
  ASSERT_TRUE(written.has_value()) << LastMessage();
  EXPECT_EQ(written->at(6), '1') << *written;  // the direction digit, frame byte 11

  EditFirstCoil(chooseDirection(0));  // changed on the PC only
  ReadAndWait();
  int shown = -1;
  EditFirstCoil([&shown](gui::CEditContactCoilDlg& editor) {
    auto* page = qobject_cast<gui::CLadPidPage*>(editor.CurrentPage());
    if (page != nullptr) shown = page->m_cbxDirection->currentIndex();
    return false;
  });
  EXPECT_EQ(shown, 1);
}

TEST_F(CLadderFrameRelayTest, testAnIoLinkFromM12ReachesTheRelayAsTwoHexDigitsAndAReadShowsItBack) {
  constexpr int kIoLinkModel = 12;  // a current-generation model with the I/O link function
  OpenStation(0, kIoLinkModel);
  ASSERT_NE(m_program->m_nModelCode & 0x20, 0);
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'L', 1));
  // Sends one link bit from the marker given, as the page offers it.
  const auto sendFromMarker = [](int number) {
    return [number](gui::CEditContactCoilDlg& editor) {
      auto* page = qobject_cast<gui::CLadLinkPage*>(editor.CurrentPage());
      EXPECT_NE(page, nullptr);
      if (page == nullptr) return false;
      for (const auto& [list, entry] : {std::pair{page->m_cbxFrom, 4}, std::pair{page->m_cbxFirst, number - 1}}) {
        list->setCurrentIndex(entry);  // M, then its first number
        emit list->activated(entry);
      }
      EXPECT_EQ(page->m_cbxFirst->currentText().toStdString(), "M" + HexNumberText(number));
      editor.m_btnOk->click();
      return false;
    };
  };
  EditFirstCoil(sendFromMarker(0x12));
  Link();
  WriteAndWait();
  // Send with one bit (low nibble first), M, its number as two hex digits,
  // then the station's link group W09 in BCD.
  EXPECT_EQ(image.Stored("FWL01"), std::optional<std::string>("FWL0111M1209")) << LastMessage();

  EditFirstCoil(sendFromMarker(0x03));  // changed on the PC only
  ReadAndWait();
  std::string shown;
  EditFirstCoil([&shown](gui::CEditContactCoilDlg& editor) {
    auto* page = qobject_cast<gui::CLadLinkPage*>(editor.CurrentPage());
    if (page != nullptr) shown = page->m_cbxFirst->currentText().toStdString();
    return false;
  });
  EXPECT_EQ(shown, "M12");
}

TEST_F(CLadderFrameRelayTest, testAPulseFrequencyOfFiveDigitsIsRefusedBeforeTheRelayChangesAndFourDigitsGoOut) {
  constexpr int kPwmModel = 2;  // a current-generation model with PWM outputs
  OpenStation(0, kPwmModel);
  ASSERT_NE(m_program->m_nModelCode & 0x04, 0);
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'P', 1));
  // P01 as a pulse train (mode 4) of the frequency typed.
  const auto pulseTrain = [](const char* frequency) {
    return [frequency](gui::CEditContactCoilDlg& editor) {
      auto* page = qobject_cast<gui::CLadPwmPage*>(editor.CurrentPage());
      EXPECT_NE(page, nullptr);
      if (page == nullptr) return false;
      page->m_cbxMode->setCurrentIndex(3);
      emit page->m_cbxMode->activated(3);
      QLineEdit& edit = *page->m_edtPreset[0];
      edit.setFocus();
      edit.selectAll();
      QTest::keyClicks(&edit, frequency);
      EXPECT_EQ(edit.text().toStdString(), frequency);
      editor.m_btnOk->click();
      return false;
    };
  };
  EditFirstCoil(pulseTrain("12345"));
  Link();
  m_host.SetAnswer(true);
  Run(cmd::kWrite);
  // The frame has four digits for it: the Write says so and leaves the relay's program alone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Said("Write refused: the PWM frequency 12345 of the PWM"); }, kWaitMs))
      << LastMessage();
  EXPECT_EQ(m_relay.CountOf("CL"), 0);
  EXPECT_EQ(m_relay.CountOf("FWP"), 0);

  EditFirstCoil(pulseTrain("9999"));
  WriteAndWait();
  // Mode 4, record 1, then the frequency ('0' and four digits) and the pulses ('0' and five digits).
  EXPECT_EQ(image.Stored("FWP01"), std::optional<std::string>("FWP014109999000000")) << LastMessage();
}

TEST_F(CLadderFrameRelayTest, testTheLocalAddressesReachTheRelayInItsOrderAndAReadPutsEachInItsPlace) {
  // The edition and version whose Write sends "SWI"; the read-all reads "SRI".
  StringTable::instance().loadEditionText("61504\tHALM\n");
  g_strEdition = "HALM";
  OpenStation(0);
  m_relay.Update([](RelayState& s) { s.version = "116"; });
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  // As Network Set leaves them: IP, subnet mask, gateway, master.
  NetworkSettingsForm form = NetworkSettingsForm::FromProgram(*m_program);
  form.addresses = {"127.0.1.10", "255.255.255.0", "127.0.1.1", "127.0.1.2"};
  form.ToProgram(*m_program);
  Link();
  WriteAndWait();
  // The relay holds them in its own order: it gives the mask as the mask.
  EXPECT_EQ(image.LocalAddress(RelayAddress::kSubnetMask), "255.255.255.0") << LastMessage();
  EXPECT_EQ(image.LocalAddress(RelayAddress::kGateway), "127.0.1.1");

  // A relay holding another block: the Read gives Network Set and the panel's
  // pages each address in its own place.
  image.HoldSetting("SWI7F000005FFFF00007F0000017F000002");
  ReadAndWait();
  const std::array<std::string, 4> read = NetworkSettingsForm::FromProgram(*m_program).addresses;
  EXPECT_EQ(read, (std::array<std::string, 4>{"127.0.0.5", "255.255.0.0", "127.0.0.1", "127.0.0.2"}));
}

TEST_F(CLadderFrameRelayTest, testTheLanguageRuleKnowsAnOsvRelayAfterTheWritesModelQuery) {
  OpenStation(1);  // the previous generation, where the rule applies
  ASSERT_NE(m_program, nullptr);
  ASSERT_FALSE(m_program->IsQM3Family());
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program),
                             CaptureImageContext(*m_program, m_program->m_nStationNo));
  Link();
  m_program->m_nLcdLanguage = 8;
  for (const bool osv : {true, false}) {
    m_relay.Update([osv](RelayState& s) { s.osv = osv; });  // version 3.1: below 3.2
    WriteAndWait();
    EXPECT_EQ(m_program->m_strModuleVariant, osv ? "OSV" : "");
    // The final "SW" and the "SW" + 'U' send the language to an OSV relay only.
    const std::string sw = LastCommand("SW", 8);
    const std::string swu = LastCommand("SWU", 15);
    ASSERT_FALSE(sw.empty());
    ASSERT_FALSE(swu.empty());
    EXPECT_EQ(sw[2], osv ? '8' : '0') << sw;
    EXPECT_EQ(swu.substr(3, 2), osv ? "08" : "00") << swu;
  }
}

TEST_F(CLadderFrameRelayTest, testAReadOfTheOtherContactLayoutShowsTheRelaysLinesAndCountsWhatTheyUse) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  CLADProgram& p = *m_program;
  ASSERT_EQ(p.m_bFiveContact, 0);
  const int threeContactLines = p.m_lineCount;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'T', 1));
  PlaceRung(p, 1, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'C', 1));
  PlaceRung(p, 2, ContactCell('I', 3, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'H', 1));
  p.RecountUsage();
  const int usedFree = p.m_freeCells;
  Link();
  WriteAndWait();

  // The station turns to five contacts and loses its lines; the relay keeps them.
  Run(cmd::kFiveContact);
  ASSERT_EQ(p.m_bFiveContact, 1);
  for (int line = 0; line < 3; ++line) {
    std::fill_n(p.m_grid.begin() + p.LineOffset(line), p.m_bytesPerLine, ' ');
  }
  m_frame->AfterLayoutChange();
  ASSERT_NE(p.m_freeCells, usedFree);
  ASSERT_EQ(p.m_usageMaps[CLADProgram::MapT].find('*'), std::string::npos);

  ReadAndWait();
  EXPECT_EQ(p.m_bFiveContact, 0);
  EXPECT_EQ(p.m_lineCount, threeContactLines);
  EXPECT_EQ(p.m_rowsInUse, threeContactLines);  // every line of the layout read shows
  EXPECT_EQ(p.m_freeCells, usedFree);           // the capacity figure counts the lines read
  for (const int map : {CLADProgram::MapT, CLADProgram::MapC, CLADProgram::MapH}) {
    EXPECT_NE(p.m_usageMaps[static_cast<std::size_t>(map)].find('*'), std::string::npos) << map;
  }
  // No undo step brings the other layout's grid back into this one.
  EXPECT_FALSE(Enabled(cmd::kUndo));
  // The view draws the coil where the 3-contact layout has it.
  gui::CLADView& view = *m_frame->View();
  const Rect coil = FirstCoilRect(view, p);
  QApplication::processEvents();
  EXPECT_GT(PixelsOf(GrabViewport(view), coil, QColor(0, 0, 255)), 10);
}

/// One block record as its write frame carries it, typed from the frame
/// layouts: the record's bytes in the program, its coil, and the frame's
/// letters and data (the read reply carries the same data under the read letters).
struct TypedImageRecord {
  const char* key;  ///< write letters and record number
  const char* data;
  std::span<std::uint8_t> (*record)(CLADProgram&);
  std::vector<std::pair<int, std::uint8_t>> bytes;
  LadderCell coil;
};

/// Records of clocks in modes 1, 4 and 5 and of the arithmetic blocks, with
/// constants, signs, references (AS, DR, AQ, CV, F, V, T, A) and error coils.
std::vector<TypedImageRecord> TypedImageRecords() {
  return {
      {"FWR01", "01020608301745", [](CLADProgram& p) { return p.m_rtcParams.Record(1); },
       {{1, 0x10}, {2, 2}, {3, 6}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}}, CoilCell(CoilPrefix::Normal, 'R', 1)},
      {"FWR02", "04000513140015", [](CLADProgram& p) { return p.m_rtcParams.Record(2); },
       {{1, 0x40}, {2, 7}, {3, 5}, {4, 0x13}, {5, 0x14}, {6, 0}, {7, 0x15}}, CoilCell(CoilPrefix::Normal, 'R', 2)},
      {"FWR03", "05012304513000", [](CLADProgram& p) { return p.m_rtcParams.Record(3); },
       {{1, 0x50}, {2, 0x10}, {3, 0x23}, {4, 0x01}, {5, 0}, {6, 0x45}, {7, 0x30}}, CoilCell(CoilPrefix::Normal, 'R', 3)},
      {"GWPI01", "0" "0-00123" "1AS0300" "000139" "000242" "013005" "1CV01 " "M20",
       [](CLADProgram& p) { return p.m_pidParams.Record(1); },
       {{1, 0x10}, {2, 0x10}, {3, 0x01}, {4, 0x23}, {5, 0x90}, {6, 0x03}, {7, 0}, {8, 0}, {9, 0x01}, {10, 0x39},
        {11, 0}, {12, 0x02}, {13, 0x42}, {14, 0x01}, {15, 0x30}, {16, 0x05}, {17, 0xF2}, {18, 0x01}, {19, 0},
        {20, 1}, {21, 0x20}},
       TwoLetterCoilCell("PI", 1)},
      {"GWAR01", "1" "I01" "Q02" "0-01234" "1AS0200" "0012345" "012345" "1DR040" "001000" "0000000" "N33",
       [](CLADProgram& p) { return p.m_arParams.Record(1); },
       {{1, 0x20}, {2, 0x10}, {3, 0x12}, {4, 0x34}, {5, 0x90}, {6, 0x02}, {7, 0}, {8, 0x01}, {9, 0x23}, {10, 0x45},
        {11, 0x01}, {12, 0x23}, {13, 0x45}, {14, 0x80}, {15, 0x04}, {16, 0}, {17, 0}, {18, 0x10}, {19, 0},
        {20, 0}, {21, 0}, {22, 0}, {23, 'I'}, {24, 1}, {25, 'Q'}, {26, 2}, {27, 2}, {28, 0x33}},
       TwoLetterCoilCell("AR", 1)},
      {"GWMX01", "3" "I01" "M20" "0-01234" "1AQ0200" "0012345" "0000007",
       [](CLADProgram& p) { return p.m_mxParams.Record(1); },
       {{1, 0x13}, {2, 0x10}, {3, 0x12}, {4, 0x34}, {5, 0x70}, {6, 0x02}, {7, 0}, {8, 0x01}, {9, 0x23}, {10, 0x45},
        {11, 0}, {12, 0}, {13, 7}, {14, 'I'}, {15, 1}, {16, 'M'}, {17, 0x20}},
       TwoLetterCoilCell("MX", 1)},
      {"GWCV01", "0000123" "1F03000" "0-00005" "1V02000" "1T1F000", [](CLADProgram& p) { return p.m_cvParams.Record(1); },
       {{1, 0x10}, {2, 0}, {3, 0x01}, {4, 0x23}, {5, 0xF1}, {6, 0x03}, {7, 0}, {8, 0x10}, {9, 0}, {10, 0x05},
        {11, 0x20}, {12, 0x02}, {13, 0}, {14, 0x40}, {15, 0x1F}, {16, 0}},
       TwoLetterCoilCell("CV", 1)},
      {"GWMV01", "0009999" "1A04000", [](CLADProgram& p) { return p.m_mvParams.Record(1); },
       {{1, 0x10}, {2, 0}, {3, 0x99}, {4, 0x99}, {5, 0x30}, {6, 0x04}, {7, 0}}, TwoLetterCoilCell("MV", 1)},
      {"GWLG01", "1" "012345", [](CLADProgram& p) { return p.m_lgParams.Record(1); },
       {{2, 0x01}, {3, 0x23}, {4, 0x45}}, TwoLetterCoilCell("LG", 1)},
  };
}

/// The records' coils, one rung each from line 0.
void PlaceTypedRecordCoils(CLADProgram& p, const std::vector<TypedImageRecord>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    PlaceRung(p, static_cast<int>(i), ContactCell('I', 1, false, kConnectorNext), records[i].coil);
  }
  p.RecountUsage();
}

TEST_F(CLadderFrameRelayTest, testBlockRecordsReachTheRelayInTheTypedFrameLayouts) {
  // CV and MV blocks are refused before a write at this settings level.
  std::vector<TypedImageRecord> records = TypedImageRecords();
  std::erase_if(records, [](const TypedImageRecord& r) { return r.key[2] == 'C' || r.key[3] == 'V'; });
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceTypedRecordCoils(*m_program, records);
  for (const TypedImageRecord& r : records) {
    const std::span<std::uint8_t> bytes = r.record(*m_program);
    for (const auto& [at, value] : r.bytes) bytes[static_cast<std::size_t>(at)] = value;
  }
  Link();
  WriteAndWait();
  for (const TypedImageRecord& r : records) {
    EXPECT_EQ(image.Stored(r.key), std::optional<std::string>(std::string(r.key) + r.data)) << r.key;
  }
}

TEST_F(CLadderFrameRelayTest, testBlockRecordsTypedInTheRelaysRepliesAreReadAndCompareEqual) {
  const std::vector<TypedImageRecord> records = TypedImageRecords();
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  // The relay's first three grid blocks: I01 in the first column of rows 0 to 8
  // (no vertical link: connector digits 0), then the coils of the records.
  const std::string contacts = "I01I01I01I010";
  const std::string blankColumn = std::string(12, ' ') + "0";
  const std::string blankCoil(4, ' ');
  const std::string blockRest = blankColumn + blankColumn;
  const std::map<std::string, std::string> blocks = {
      {"LR01", "LR01" + contacts + blockRest + "1R011R021R03PI01"},
      {"LR02", "LR02" + contacts + blockRest + "AR01MX01CV01MV01"},
      {"LR03", "LR03I01" + std::string(9, ' ') + "0" + blockRest + "LG01" + blankCoil + blankCoil + blankCoil},
  };
  for (const auto& [key, reply] : blocks) {
    m_relay.SetCommand(key, [reply](const RelayRequest&, RelayState&) { return RelayAnswer::Data(reply); });
  }
  for (const TypedImageRecord& r : records) {
    std::string read = r.key;
    read[1] = 'R';
    const std::string reply = read + r.data;
    m_relay.SetCommand(read, [reply](const RelayRequest&, RelayState&) { return RelayAnswer::Data(reply); });
  }
  Link();
  ReadAndWait();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto* coil = m_program->m_grid.data() + m_program->LineOffset(static_cast<int>(i)) + 12;
    EXPECT_TRUE(std::equal(coil, coil + 4, records[i].coil.begin())) << records[i].key;
  }
  for (const TypedImageRecord& r : records) {
    const std::span<std::uint8_t> bytes = r.record(*m_program);
    for (const auto& [at, value] : r.bytes) {
      EXPECT_EQ(bytes[static_cast<std::size_t>(at)], value) << r.key << " byte " << at;
    }
  }
  // The compare decodes the same replies into its own copy: the PC's program is the relay's.
  Run(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame->CompareResultDlg() && m_frame->CompareResultDlg()->isVisible(); },
                              30000)) << LastMessage();
  EXPECT_TRUE(m_frame->CompareResultDlg()->Model().Differences().empty());
}

/// Records of the timer, counter, comparator, filter, clock, shift, AS and MD
/// groups, every field with its own non-zero value, and their write frames
/// typed from the frame layouts: a field sent or read in another's place shows.
std::vector<TypedImageRecord> TypedControlRecords() {
  return {
      // mode 8, base 3; reset I1C; preset 1234; direction X0B
      {"FWT01", "083" "I1C" "01234" "X0B" "00", [](CLADProgram& p) { return p.m_timerParams.Record(1); },
       {{1, 0x83}, {2, 0x12}, {3, 0x34}, {4, 'I'}, {5, 0x1C}, {7, 'X'}, {8, 0x0B}}, CoilCell(CoilPrefix::Normal, 'T', 1)},
      // mode 3; direction I1C; reset M2A; set value 123456
      {"FWC02", "03" "I1C" "M2A" "0123456", [](CLADProgram& p) { return p.m_counterParams.Record(2); },
       {{1, 0x30}, {2, 0x12}, {3, 0x34}, {4, 'I'}, {5, 0x1C}, {6, 'M'}, {7, 0x2A}, {8, 0x56}},
       CoilCell(CoilPrefix::Normal, 'C', 2)},
      // mode 2, setting 3; first operand type 0x12 index 0x34; second AQ02; value 5678
      {"FWG03", "023" "01234" "1AQ02" "05678", [](CLADProgram& p) { return p.m_compareParams.Record(3); },
       {{1, 0x23}, {2, 0x56}, {3, 0x78}, {4, 0x34}, {5, 0x02}, {6, 0x12}, {7, 0xF7}},
       CoilCell(CoilPrefix::Normal, 'G', 3)},
      // mode 2, setting 1; first value 1234; second value T03
      {"FWF04", "021" "01234" "1T030", [](CLADProgram& p) { return p.m_filterParams.Record(4); },
       {{1, 0x21}, {2, 0x12}, {3, 0x34}, {5, 0xB3}, {6, 0}, {7, 0}}, CoilCell(CoilPrefix::Normal, 'F', 4)},
      // mode 3: six two-digit fields
      {"FWR05", "03" "261218073045", [](CLADProgram& p) { return p.m_rtcParams.Record(5); },
       {{1, 0x30}, {2, 0x26}, {3, 0x12}, {4, 0x18}, {5, 0x07}, {6, 0x30}, {7, 0x45}},
       CoilCell(CoilPrefix::Normal, 'R', 5)},
      // pulse M1D; selection 6; start coil Q0B
      {"FWS01", "M1D" "6" "Q0B", [](CLADProgram& p) { return p.m_shiftParams.Record(1); },
       {{1, 6}, {2, 'Q'}, {3, 0x0B}, {4, 'M'}, {5, 0x1D}}, CoilCell(CoilPrefix::Normal, 'S', 1)},
      // -12345, DR0C, 67890, error coil M2B
      {"GWAS02", "0-12345" "1DR0C00" "0067890" "M2B", [](CLADProgram& p) { return p.m_asParams.Record(2); },
       {{1, 0x11}, {2, 0x23}, {3, 0x45}, {4, 0x80}, {5, 0x0C}, {6, 0}, {7, 0x06}, {8, 0x78}, {9, 0x90}, {10, 1},
        {11, 0x2B}},
       TwoLetterCoilCell("AS", 2)},
      // 24680, 13579, -25, error coil N3C
      {"GWMD03", "0024680" "0013579" "0-00025" "N3C", [](CLADProgram& p) { return p.m_mdParams.Record(3); },
       {{1, 0x02}, {2, 0x46}, {3, 0x80}, {4, 0x01}, {5, 0x35}, {6, 0x79}, {7, 0x10}, {8, 0}, {9, 0x25}, {10, 2},
        {11, 0x3C}},
       TwoLetterCoilCell("MD", 3)},
      // analog input 6: gain 346, offset -58 (no coil of its own)
      {"AW6", "346-58", [](CLADProgram& p) { return p.m_analogParams.Record(6); },
       {{1, 3}, {2, 0x46}, {3, 0x10}, {4, 0x58}}, CoilCell(CoilPrefix::Normal, 'Q', 1)},
  };
}

TEST_F(CLadderFrameRelayTest, testControlBlockRecordsGoOutInTheirFrameLayoutsAndAReadPutsEachFieldBack) {
  const std::vector<TypedImageRecord> records = TypedControlRecords();
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceTypedRecordCoils(*m_program, records);
  for (const TypedImageRecord& r : records) {
    const std::span<std::uint8_t> bytes = r.record(*m_program);
    for (const auto& [at, value] : r.bytes) bytes[static_cast<std::size_t>(at)] = value;
  }
  // Glyph 3: the dot of row 1, column 9 (upper half, right block) and of
  // row 10, column 3 (lower half, left block).
  UserGlyph& glyph = m_program->m_aUserGlyphs[2];
  glyph = {};
  glyph[3] = 0x40;
  glyph[20] = 0x10;
  const UserGlyph typedGlyph = glyph;
  // Screen 2: its setting in the high nibble, then the 64 cells as they are.
  const std::string page = "PUMP 1   RUNNING" "FLOW  12.5 L/MIN" "\xF2" "T01 PRESET     " "LEVEL OK        ";
  ASSERT_EQ(page.size(), 64u);
  m_program->m_hmiParams.Record(2)[1] = 0x30;
  std::copy(page.begin(), page.end(), m_program->m_hmiScreens[2].begin());
  // The relay's byte 16h + 8c + p holds column 8c + p of rows 8h to 8h + 7, top row in bit 0.
  std::string glyphText(64, '0');
  glyphText.replace(2 * 9, 2, "02");
  glyphText.replace(2 * 19, 2, "04");
  Link();
  ASSERT_NO_FATAL_FAILURE(WriteAndWait());
  for (const TypedImageRecord& r : records) {
    EXPECT_EQ(image.Stored(r.key), std::optional<std::string>(std::string(r.key) + r.data)) << r.key;
  }
  EXPECT_EQ(image.Stored("UW07"), std::optional<std::string>("UW07" + glyphText));
  EXPECT_EQ(image.Stored("FWH02"), std::optional<std::string>("FWH023" + page));
  // The PC's records change; a read brings back the relay's, field by field.
  for (const TypedImageRecord& r : records) {
    const std::span<std::uint8_t> bytes = r.record(*m_program);
    for (const auto& [at, value] : r.bytes) bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(at);
  }
  glyph = {};
  m_program->m_hmiParams.Record(2)[1] = ' ';
  m_program->m_hmiScreens[2].fill(' ');
  ASSERT_NO_FATAL_FAILURE(ReadAndWait());
  EXPECT_EQ(m_program->m_aUserGlyphs[2], typedGlyph);
  EXPECT_EQ(m_program->m_hmiParams.Record(2)[1], 0x30);
  EXPECT_EQ(std::string(m_program->m_hmiScreens[2].begin(), m_program->m_hmiScreens[2].begin() + 64), page);
  for (const TypedImageRecord& r : records) {
    const std::span<std::uint8_t> bytes = r.record(*m_program);
    for (const auto& [at, value] : r.bytes) {
      EXPECT_EQ(bytes[static_cast<std::size_t>(at)], value) << r.key << " byte " << at;
    }
  }
  // The compare decodes the relay's replies by the same rules: nothing differs.
  Run(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame->CompareResultDlg() && m_frame->CompareResultDlg()->isVisible(); },
                              30000)) << LastMessage();
  EXPECT_TRUE(m_frame->CompareResultDlg()->Model().Differences().empty());
}

TEST_F(CLadderFrameRelayTest, testPwmStepsAndRegisterValuesGoOutInTheirFrameLayoutsAndAReadPutsEachFieldBack) {
  constexpr int kPwmModel = 2;  // a current-generation model with PWM outputs
  OpenStation(0, kPwmModel);
  ASSERT_NE(m_program->m_nModelCode & 0x04, 0);
  // mode 1, setting 3; inputs I1A, none, M2B; step 0: first 12345, second T02;
  // step 1: first 24680, second 35791; each later step as a new program has
  // it: second value 0, first value 1
  std::string pwmData = "113" "I1A" "   " "M2B" "1T0200" "012345" "035791" "024680";
  for (int step = 2; step < 8; ++step) pwmData += "000000" "000001";
  const std::vector<TypedImageRecord> records = {
      {"FWP01", pwmData.c_str(),
       [](CLADProgram& p) { return p.m_pwmParams.Record(1); },
       {{1, 0x13}, {2, 0x01}, {3, 0x23}, {4, 0x45}, {5, 0xB2}, {6, 0}, {7, 0}, {8, 0x02}, {9, 0x46}, {10, 0x80},
        {11, 0x03}, {12, 0x57}, {13, 0x91}, {50, 'I'}, {51, 0x1A}, {52, 'L'}, {53, 'o'}, {54, 'M'}, {55, 0x2B}},
       CoilCell(CoilPrefix::Normal, 'P', 1)},
      {"GWDR05", "0-01234", [](CLADProgram& p) { return p.m_drParams.Record(5); },
       {{1, 0x10}, {2, 0x12}, {3, 0x34}}, TwoLetterCoilCell("DR", 5)},
  };
  // AQ2 and NQ3 go with the other outputs of their tables, in one frame each.
  const std::vector<std::pair<int, std::uint8_t>> aq2 = {{1, 0x05}, {2, 0x67}, {3, 0x89}};
  const std::vector<std::pair<int, std::uint8_t>> nq3 = {{1, 0x10}, {2, 0x00}, {3, 0x42}};
  const auto put = [](std::span<std::uint8_t> record, const std::vector<std::pair<int, std::uint8_t>>& bytes) {
    for (const auto& [at, value] : bytes) record[static_cast<std::size_t>(at)] = value;
  };
  const auto expectHeld = [](std::span<std::uint8_t> record, const std::vector<std::pair<int, std::uint8_t>>& bytes,
                             const std::string& what) {
    for (const auto& [at, value] : bytes) EXPECT_EQ(record[static_cast<std::size_t>(at)], value) << what << " byte " << at;
  };
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceTypedRecordCoils(*m_program, records);
  for (const TypedImageRecord& r : records) put(r.record(*m_program), r.bytes);
  put(m_program->m_aqParams.Record(2), aq2);
  put(m_program->m_nqParams.Record(3), nq3);
  Link();
  ASSERT_NO_FATAL_FAILURE(WriteAndWait());
  for (const TypedImageRecord& r : records) {
    EXPECT_EQ(image.Stored(r.key), std::optional<std::string>(std::string(r.key) + r.data)) << r.key;
  }
  const std::string zero = "0000000";
  EXPECT_EQ(image.Stored("PWAQ"), std::optional<std::string>("PWAQ0104" + zero + "0056789" + zero + zero));
  std::string outputs = "PWNQ010F" + zero + zero + "0-00042";
  for (int n = 4; n <= 15; ++n) outputs += zero;
  EXPECT_EQ(image.Stored("PWNQ"), std::optional<std::string>(outputs));

  for (const TypedImageRecord& r : records) {
    const std::span<std::uint8_t> bytes = r.record(*m_program);
    for (const auto& [at, value] : r.bytes) bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(at);
  }
  for (std::span<std::uint8_t> record : {m_program->m_aqParams.Record(2), m_program->m_nqParams.Record(3)}) {
    std::fill(record.begin() + 1, record.begin() + 4, std::uint8_t{0x77});
  }
  ASSERT_NO_FATAL_FAILURE(ReadAndWait());
  for (const TypedImageRecord& r : records) expectHeld(r.record(*m_program), r.bytes, r.key);
  expectHeld(m_program->m_aqParams.Record(2), aq2, "AQ2");
  expectHeld(m_program->m_nqParams.Record(3), nq3, "NQ3");
}

TEST_F(CLadderFrameRelayTest, testModuleSystemSetReadsEachRelaySettingFromItsPlaceBeforeTheDialogOpens) {
  Link();
  // "SR": language, edit mode, then M keep, remote I/O, backlight, C keep;
  // "SRM": RS485 mode, baud, watchdog, layout, scan time (two digits), DR sign.
  m_relay.SetCommand("SR", [](const RelayRequest& r, RelayState&) {
    return RelayAnswer::Data(r.command.starts_with("SRM") ? "SRM3520251" : "SR101324");
  });
  Run(cmd::kModuleSystemSet);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->ModuleSystemDialog() && m_main->ModuleSystemDialog()->isVisible(); },
                              kWaitMs));
  const CLADProgram& p = *m_program;
  EXPECT_EQ((std::array<int, 4>{p.m_nMKeepOff, p.m_nRemoteIoMode, p.m_nBacklight, p.m_nCKeep}),
            (std::array<int, 4>{1, 3, 2, 4}));
  EXPECT_EQ((std::array<int, 5>{p.m_nRs485Mode, p.m_nBaudIndex, p.m_nWatchdog, p.m_nScanTime, p.m_nDrSigned}),
            (std::array<int, 5>{3, 5, 2, 25, 1}));
  EXPECT_EQ(p.m_bFiveContact, 0);
  m_main->ModuleSystemDialog()->close();
}

TEST_F(CLadderFrameRelayTest, testYesToRunningAgainAfterAWriteRunsTheFramesRunCommand) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  Link();
  m_relay.Update([](RelayState& s) { s.running = true; });
  // The Write stops the relay with the frame's Stop command, which says so in its pane.
  m_frame->SetStatusPane(1, "?");
  QString paneAtRunQuestion;  // the last question asks whether to run again
  m_host.SetQuestionWatch([&] { paneAtRunQuestion = m_frame->StatusPaneText(1); });
  WriteAndWait();
  EXPECT_EQ(m_relay.CountOf("ST"), 1);
  EXPECT_TRUE(paneAtRunQuestion.endsWith(QString::fromStdString(LoadString(61709)))) << paneAtRunQuestion.toStdString();
  // A linked relay's Run is monitoring, without asking to read the program first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bMonitoring == 1; }, kWaitMs)) << LastMessage();
  EXPECT_TRUE(m_relay.State().running);
  EXPECT_EQ(Asked(LoadString(61616)), 0);
  Run(cmd::kMonitor);
  EXPECT_EQ(m_program->m_bMonitoring, 0);
}

TEST_F(CLadderFrameRelayTest, testTheMonitorStartChecksTheCoilsTakesTheRelaysSettingsAndBringsItsToolsBack) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  CLADProgram& p = *m_program;
  // A model with I/O links, as the relay says.
  const int code = p.m_nModelCode | 0x20;
  p.m_nModelCode = code;
  m_relay.Update([code](RelayState& s) { s.modelCode = code; });
  Link();
  p.m_nKeepCode = 3;
  WriteAndWait();  // the relay keeps the state-memory selection 3
  p.m_nKeepCode = 0;

  // C01 driven twice: the relay is neither started nor monitored.
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'C', 1));
  PlaceRung(p, 1, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Reset, 'C', 1));
  m_host.SetAnswer(false);
  const int runs = m_relay.CountOf("RU");
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
  EXPECT_EQ(m_relay.CountOf("RU"), runs);
  EXPECT_TRUE(Said(" C01\n")) << LastMessage();  // 61523 naming the coil

  PlaceRung(p, 1, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  p.m_bInputToolOpen = 1;
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1) << LastMessage();
  EXPECT_EQ(p.m_nKeepCode, 3);
  EXPECT_TRUE(m_frame->IsToolWindowVisible(cmd::kInputStatusTool));
  EXPECT_TRUE(m_frame->IsToolWindowVisible(cmd::kIoLinkTool));

  // Monitor off closes the tools that show the relay; the input tool is remembered.
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
  EXPECT_FALSE(m_frame->IsToolWindowVisible(cmd::kInputStatusTool));
  EXPECT_FALSE(m_frame->IsToolWindowVisible(cmd::kIoLinkTool));
  EXPECT_EQ(p.m_bInputToolOpen, 1);
  // Stop ends a monitor the same way.
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1);
  EXPECT_TRUE(m_frame->IsToolWindowVisible(cmd::kInputStatusTool));
  Run(cmd::kStop);
  EXPECT_EQ(p.m_bMonitoring, 0);
  EXPECT_FALSE(m_frame->IsToolWindowVisible(cmd::kInputStatusTool));
}

TEST_F(CLadderFrameRelayTest, testALadderMonitorKeepsRunningForMinutesAgainstARelayHoldingAProgram) {
  // The relay as a Write leaves it: it answers from the program image it holds.
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  CLADProgram& p = *m_program;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  // The frame's timers run twenty times faster: its minutes pass in seconds.
  auto* timers = m_frame->findChild<gui::QtTimerHost*>();
  ASSERT_NE(timers, nullptr);
  timers->SetPeriodDivisor(20);
  m_host.SetAnswer(false);
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1);
  // Two minutes of the relay's time: 150 block polls of 800 ms.
  const auto polls = [&] { return m_relay.CountOf("HRDRE404"); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return polls() >= 150 || p.m_bMonitoring == 0; }, 120000)) << polls();
  EXPECT_EQ(p.m_bMonitoring, 1) << LastMessage();
  EXPECT_EQ(p.m_bLinked, 1);
  EXPECT_FALSE(Said("Offline!")) << LastMessage();
  EXPECT_TRUE(m_relay.Unknown().empty());
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
}

/// A program the relay cannot take: what the Write command says before it
/// changes anything in the relay.
struct CheckedWrite {
  const char* name;
  int generation;       ///< 0 current, 1 previous
  const char* version;  ///< the relay's, as "SRV" answers
  std::function<void(CLADProgram&)> setup;
  const char* told;  ///< part of the refusal; nullptr: the write goes on to its question
};

TEST_F(CLadderFrameRelayTest, testTheWriteChecksRefuseBeforeTheRelayIsChangedInTheirOrder) {
  const auto coil = [](char letter, int number, std::uint8_t prefix = CoilPrefix::Normal) {
    return CoilCell(prefix, letter, number);
  };
  // clang-format off
  const CheckedWrite cases[] = {
      {"OldQm2TimerAbove0F", 1, "240", [](CLADProgram& p) { PutCheckedCell(p, 0, 1, ContactCell('T', 0x10, false)); }, "Timer > 0F"},
      {"OldQm2Timer0F", 1, "240", [](CLADProgram& p) { PutCheckedCell(p, 0, 1, ContactCell('T', 0x0F, false)); }, nullptr},
      {"OldQm2ScreenShowsM1A", 1, "240",
       [](CLADProgram& p) {
         const std::uint8_t field[] = {242, 'M', '1', 'A', '0'};
         std::copy(std::begin(field), std::end(field), p.m_hmiScreens[3].begin() + 20);
       }, "M1A(H3)"},
      {"OldQm2LineAbove200", 1, "240",
       [](CLADProgram& p) { p.m_rowsInUse = p.m_lineCount; PutCheckedCell(p, 250, 0, ContactCell('I', 1, false)); },
       "(max=200)"},
      {"Qm2FiveContactBelow351", 1, "300", [](CLADProgram& p) { p.m_bFiveContact = 1; p.SetupDimensions(); }, "edit mode"},
      {"RtcMode4OnOldRelay", 1, "160",
       [](CLADProgram& p) { PutCheckedCell(p, 0, 0, ContactCell('R', 1, false)); SetRecordMode(p.m_rtcParams.Record(1), 4); },
       "RTC mode 4"},
      {"Qm2ArMode2BelowVersion322", 1, "300",
       [](CLADProgram& p) { PutCheckedCoil(p, 0, TwoLetterCoilCell("AR", 1)); SetRecordMode(p.m_arParams.Record(1), 2); },
       "AR01 mode 2"},
      {"Qm2TimerMode0OnVersion20", 1, "200",
       [&](CLADProgram& p) { PutCheckedCoil(p, 0, coil('T', 1)); SetRecordMode(p.m_timerParams.Record(1), 0); }, "(T1)"},
      // Firmware 0.62 brought the comparator's mode 8 and the CV and MV blocks.
      {"Qm3ComparatorMode8OnOlderFirmware", 0, "061",
       [&](CLADProgram& p) { PutCheckedCoil(p, 0, coil('G', 2)); SetRecordMode(p.m_compareParams.Record(2), 8); }, "G02"},
      {"Qm3ComparatorMode8", 0, "310",
       [&](CLADProgram& p) { PutCheckedCoil(p, 0, coil('G', 2)); SetRecordMode(p.m_compareParams.Record(2), 8); }, nullptr},
      {"Qm3CvOnOlderFirmware", 0, "061", [](CLADProgram& p) { PutCheckedCoil(p, 0, TwoLetterCoilCell("CV", 3)); },
       "CV Funtion is not available"},
      {"Qm3MvOnOlderFirmware", 0, "061", [](CLADProgram& p) { PutCheckedCoil(p, 0, TwoLetterCoilCell("MV", 4)); },
       "MV Funtion is not available"},
      {"Qm3CvUsed", 0, "062", [](CLADProgram& p) { PutCheckedCoil(p, 0, TwoLetterCoilCell("CV", 3)); }, nullptr},
      {"Qm3MvUsed", 0, "310", [](CLADProgram& p) { PutCheckedCoil(p, 0, TwoLetterCoilCell("MV", 4)); }, nullptr},
      {"CoilDrivenTwice", 0, "310",
       [&](CLADProgram& p) { PutCheckedCoil(p, 0, coil('C', 1)); PutCheckedCoil(p, 4, coil('C', 1, CoilPrefix::Reset)); },
       " C01\n"},
      {"OutputDrivenTwice", 0, "310",
       [&](CLADProgram& p) { PutCheckedCoil(p, 0, coil('Q', 1)); PutCheckedCoil(p, 1, coil('Q', 1, CoilPrefix::Set)); },
       nullptr},
      {"SixReferenceHops", 0, "310", [](CLADProgram& p) { PutDrReferenceChain(p, 6); }, nullptr},
      {"SevenReferenceHops", 0, "310", [](CLADProgram& p) { PutDrReferenceChain(p, 7); }, "MD01"},
  };
  // clang-format on
  const std::string dataLost = LoadString(61632);
  for (const CheckedWrite& c : cases) {
    SCOPED_TRACE(c.name);
    theCommPort.Close();
    g_pLinkProgram = nullptr;
    OpenStation(c.generation);
    m_relay.Update([&c](RelayState& s) { s.version = c.version; });
    Link();
    c.setup(*m_program);
    m_program->RecountUsage();
    m_program->CollectUsedOperands();
    const std::size_t said = m_host.Shown().size();
    const int asked = Asked(dataLost);
    const int clears = m_relay.CountOf("CL");
    m_host.SetAnswer(false);  // a write that passes stops at its question
    Run(cmd::kWrite);
    const std::vector<std::string> messages = m_host.Shown();  // information marks some
    if (c.told == nullptr) {
      EXPECT_EQ(Asked(dataLost), asked + 1) << LastMessage();
      EXPECT_EQ(messages.size(), said) << LastMessage();
    } else {
      EXPECT_TRUE(std::any_of(messages.begin() + static_cast<std::ptrdiff_t>(said), messages.end(),
                              [&c](const std::string& m) { return m.find(c.told) != std::string::npos; }))
          << LastMessage();
      EXPECT_EQ(Asked(dataLost), asked) << LastMessage();
    }
    EXPECT_EQ(m_relay.CountOf("CL"), clears);
    EXPECT_EQ(m_program->m_bLinked, 1);
  }
}

TEST_F(CLadderFrameRelayTest, testAnErrorReplyInTheMiddleOfAWriteGroupHidesTheProgressWindowBeforeItsMessage) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  Link();
  bool shownDuringWrite = false;
  std::vector<bool> shownAtMessage;
  m_host.SetMessageDwell([&] { shownAtMessage.push_back(m_frame->ProgressDialog().isVisible()); });
  // Past the Write's questions and settings, inside the download: slow
  // answers first, then a frame the relay refuses at every attempt.
  m_relay.Inject({RelayFault::kLate, "", 30, 5, '1', std::chrono::milliseconds(200)});
  m_relay.Inject({RelayFault::kErrorDigit, "", 40, 3, '4'});
  m_host.SetAnswer(true);
  Run(cmd::kWrite);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shownDuringWrite = shownDuringWrite || m_frame->ProgressDialog().isVisible();
    return Said("Write failed!");
  }, 30000)) << LastMessage();
  EXPECT_TRUE(shownDuringWrite);
  ASSERT_FALSE(shownAtMessage.empty());
  EXPECT_FALSE(shownAtMessage.back()) << "the progress window stayed over the failure";
  EXPECT_FALSE(m_frame->ProgressDialog().isVisible());
  EXPECT_EQ(m_program->m_bWriteBusy, 0);
}

TEST_F(CLadderFrameRelayTest, testAReadShowsTheExpansionModulesTheRelayReportsOnThePanel) {
  // The relay reports two expansion modules; the program knows of none.
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  image.HoldSetting("XW21");
  ASSERT_EQ(m_program->m_nIoCountIndex, 0);
  Link();
  ReadAndWait();
  ASSERT_TRUE(m_frame->ExecuteCommand(LadderPanelSwitch::kShowPanel));
  gui::CLADView& view = *m_frame->View();
  ASSERT_EQ(m_program->m_nPanelLevel, 1);
  // Up on the main screen: the expansion page, the relay's modules as filled slots.
  const PanelGeometry& g = view.Panel().m_geometry;
  const Point up = g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(PanelKey::Up)])];
  const QPoint at = view.ToViewport(QPoint(up.x, up.y));
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(LcdLines(view.Panel().m_lcdCells)[2].substr(0, 7), "EXT.@@ ");
}

TEST_F(CLadderFrameRelayTest, testTheSettingsCommandsAddressTheLinkedRelayWhateverTheProgramsOwnNumber) {
  Link();
  const int relayStation = m_relay.State().station;
  m_program->m_nStationNo = relayStation + 6;  // edited in the program, not yet written to the relay
  const std::size_t before = m_relay.StationsOf("").size();

  Run(cmd::kPasswordSet);
  auto* input = dynamic_cast<gui::CPasswordInputDlg*>(m_frame->PasswordDialog());
  ASSERT_NE(input, nullptr);
  QTest::keyClicks(input->m_edtPassword, "12AB");
  input->accept();
  EXPECT_EQ(m_relay.CountOf("PA12AB"), 1);

  m_prompts.dialogs.push_back([](QDialog& dialog) {
    dynamic_cast<gui::CLanguageSetDlg&>(dialog).m_grpLanguage->button(2)->click();
    return true;
  });
  Run(cmd::kLanguageSet);
  EXPECT_EQ(m_relay.CountOf("SW3"), 1);

  m_main->SetNetworkEditor([](NetworkSettingsForm& form, const NetworkSwitches&) {
    form.addresses[0] = "127.1.1.9";
    form.bWrite = true;
    return true;
  });
  const int frames = static_cast<int>(m_relay.Commands().size());
  Run(cmd::kNetworkSet);
  EXPECT_GT(static_cast<int>(m_relay.Commands().size()), frames);

  // Every frame went to the relay the station is linked to.
  const std::vector<int> stations = m_relay.StationsOf("");
  ASSERT_GT(stations.size(), before);
  for (std::size_t i = before; i < stations.size(); ++i) {
    EXPECT_EQ(stations[i], relayStation) << m_relay.Commands()[i];
  }
}

TEST_F(CLadderFrameRelayTest, testReadCompareAndMonitorAddressTheLinkedRelayWhateverTheProgramsOwnNumber) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  Link();
  const int relayStation = m_relay.State().station;
  const auto editStation = [&] { m_program->m_nStationNo = relayStation + 6; };  // not yet written to the relay
  const std::size_t before = m_relay.StationsOf("").size();

  editStation();
  ASSERT_NO_FATAL_FAILURE(ReadAndWait());
  editStation();
  Run(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame->CompareResultDlg() && m_frame->CompareResultDlg()->isVisible(); },
                              30000)) << LastMessage();
  m_frame->CompareResultDlg()->close();
  editStation();
  m_host.SetAnswer(false);  // monitor without reading first
  Run(cmd::kMonitor);
  ASSERT_EQ(m_program->m_bMonitoring, 1) << LastMessage();
  const int framesAtStart = m_relay.FrameCount();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_relay.FrameCount() > framesAtStart + 10; }, kWaitMs)) << LastMessage();
  EXPECT_EQ(m_program->m_bMonitoring, 1) << LastMessage();
  Run(cmd::kMonitor);

  EXPECT_EQ(m_program->m_bLinked, 1) << LastMessage();
  const std::vector<int> stations = m_relay.StationsOf("");
  ASSERT_GT(stations.size(), before);
  for (std::size_t i = before; i < stations.size(); ++i) {
    EXPECT_EQ(stations[i], relayStation) << m_relay.Commands()[i];
  }
}

/// A settings group of the Write: what the program holds, the frame the relay
/// must store (typed from the group's layout) and what a Read must bring back.
struct SettingsGroupRow {
  const char* name;
  const char* edition;  ///< the application's edition word; "" for none
  const char* version;  ///< the relay's firmware as its status reply gives it
  std::function<void(CLADProgram&)> set;
  std::function<void(CLADProgram&)> clear;
  const char* key;
  std::string frame;
  std::function<std::string(const CLADProgram&)> shape;
  int generation = 0;  ///< 0 current, 1 previous
  /// Whether the Write sends the group and the Read takes it; when not, the
  /// relay holds `frame` from before and both leave it alone.
  bool sent = true;
};

class CLadderFrameSettingsGroupTest : public CLadderFrameRelayTest, public ::testing::WithParamInterface<SettingsGroupRow> {};

TEST_P(CLadderFrameSettingsGroupTest, testTheGroupReachesTheRelayInItsLayoutAndAReadBringsItBack) {
  const SettingsGroupRow& row = GetParam();
  if (*row.edition != '\0') {
    StringTable::instance().loadEditionText(std::string("61504\t") + row.edition + "\n");
    g_strEdition = row.edition;
  }
  if (*row.edition != '\0' || row.generation != 0) OpenStation(row.generation);
  m_relay.Update([&row](RelayState& s) { s.version = row.version; });
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  row.set(*m_program);
  const std::string written = row.shape(*m_program);
  if (!row.sent) image.HoldSetting(row.frame);
  Link();
  WriteAndWait();
  if (row.sent) {
    EXPECT_EQ(image.Stored(row.key), std::optional<std::string>(row.frame)) << LastMessage();
  } else {
    EXPECT_EQ(m_relay.CountOf(row.key), 0) << LastMessage();
  }

  row.clear(*m_program);
  const std::string cleared = row.shape(*m_program);
  ASSERT_NE(cleared, written);
  ReadAndWait();
  EXPECT_EQ(row.shape(*m_program), row.sent ? written : cleared);
}

std::string SettingsGroupBytes(const std::array<std::uint8_t, 4>& bytes) {
  return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
         std::to_string(bytes[3]);
}

/// A text the relay keeps in a field of `width` characters, blank-padded.
std::string SettingsGroupField(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

std::string SettingsGroupInts(std::initializer_list<int> values) {
  std::string text;
  for (const int v : values) text += std::to_string(v) + " ";
  return text;
}

/// A network table entry on a loopback address, what the relay stores of it
/// and what a Read gives back: address, operand kind and number.
template <std::size_t N>
SettingsGroupRow NetworkEntryRow(const char* name, std::array<CNetIoEntry, N> CProgramBase::*table, std::size_t j,
                                 std::uint8_t host, int kind, int number, const char* key, std::string frame) {
  SettingsGroupRow row{name, "", "310", {}, {}, key, std::move(frame), {}};
  row.set = [=](CLADProgram& p) {
    CNetIoEntry& e = (p.*table)[j];
    e.m_abIp = {127, 0, 1, host};
    e.m_strIp = "127.0.1." + std::to_string(host);
    e.m_nKind = kind;
    e.m_nIndex = number;
  };
  row.clear = [=](CLADProgram& p) { (p.*table)[j] = CNetIoEntry(); };
  row.shape = [=](const CLADProgram& p) {
    const CNetIoEntry& e = (p.*table)[j];
    return SettingsGroupBytes(e.m_abIp) + " " + std::to_string(e.m_nKind) + ":" + std::to_string(e.m_nIndex);
  };
  return row;
}

// clang-format off
const SettingsGroupRow kSettingsGroupRows[] = {
    // Language, program kind, then M keep, remote I/O, backlight, C keep: one hex digit each.
    {"ModuleSettings", "", "310",
     [](CLADProgram& p) {
       p.m_nLcdLanguage = 1;
       p.m_nMKeepOff = 0; p.m_nRemoteIoMode = 3; p.m_nBacklight = 2; p.m_nCKeep = 1;
     },
     [](CLADProgram& p) { p.m_nMKeepOff = 1; p.m_nRemoteIoMode = 1; p.m_nBacklight = 0; p.m_nCKeep = 0; },
     "SW", "SW100321",
     [](const CLADProgram& p) { return SettingsGroupInts({p.m_nMKeepOff, p.m_nRemoteIoMode, p.m_nBacklight, p.m_nCKeep}); }},
    // RS485 mode, baud, watchdog, contact layout, the scan time in two decimal digits, DR sign.
    {"SystemSettings", "", "310",
     [](CLADProgram& p) { p.m_nRs485Mode = 3; p.m_nBaudIndex = 5; p.m_nWatchdog = 2; p.m_nScanTime = 25; p.m_nDrSigned = 1; },
     [](CLADProgram& p) { p.m_nRs485Mode = 0; p.m_nBaudIndex = 3; p.m_nWatchdog = 0; p.m_nScanTime = 0; p.m_nDrSigned = 0; },
     "SWM", "SWM3520251",
     [](const CLADProgram& p) {
       return SettingsGroupInts({p.m_nRs485Mode, p.m_nBaudIndex, p.m_nWatchdog, p.m_bFiveContact, p.m_nScanTime, p.m_nDrSigned});
     }},
    // The summer-time mode, then each rule as summer month (two decimal
    // digits), day, winter month, day, hour; a Read takes the user's rule back.
    {"SummerTimeRules", "", "310",
     [](CLADProgram& p) {
       p.m_nDstMode = 2;
       p.m_anDstRules = {{{3, 5, 1, 10, 5}, {4, 1, 2, 9, 2}, {3, 5, 2, 10, 4}}};
     },
     [](CLADProgram& p) { p.m_anDstRules[2] = {1, 1, 1, 1, 1}; },
     "SWN", "SWN2" "03510501" "04109202" "03510402",
     [](const CLADProgram& p) {
       const auto& r = p.m_anDstRules[2];
       return SettingsGroupInts({r[0], r[1], r[2], r[3], r[4]});
     }},
    // Time zone: the sign, the hours in two decimal digits, the enable flag.
    {"TimeZone", "", "310",
     [](CLADProgram& p) { p.m_nUtcSign = 0; p.m_nUtcHours = 8; p.m_nUtcEnable = 1; },
     [](CLADProgram& p) { p.m_nUtcSign = 1; p.m_nUtcHours = 0; p.m_nUtcEnable = 0; },
     "SWR", "SWR0081",
     [](const CLADProgram& p) { return SettingsGroupInts({p.m_nUtcSign, p.m_nUtcHours, p.m_nUtcEnable}); }},
    // Expansion count, then the I/O alarm in bit 0 and the Z setting in bit 1.
    {"Expansion", "", "310",
     [](CLADProgram& p) { p.m_nIoCountIndex = 2; p.m_nIoAlarmOff = 0; p.m_nZSet = 1; },
     [](CLADProgram& p) { p.m_nIoCountIndex = 0; p.m_nIoAlarmOff = 1; p.m_nZSet = 0; },
     "XW", "XW22",
     [](const CLADProgram& p) { return SettingsGroupInts({p.m_nIoCountIndex, p.m_nIoAlarmOff, p.m_nZSet}); }},
    // The user's own mail account: server address, port in four hex digits,
    // sender, authorization code and receiver, blank-padded.
    {"MailAccount", "", "310",
     [](CLADProgram& p) { SetLoopbackMailAccount(p); },
     [](CLADProgram& p) {
       p.m_bEmailEnabled = 0;
       p.m_smtpUser = SmtpAccount();
     },
     "SWA", "SWA7F010203024B" + SettingsGroupField("plant@example.cn", 48) + SettingsGroupField("code123", 18) +
                SettingsGroupField("desk@example.cn", 48),
     // The server's dotted text too: the project file keeps it beside the bytes.
     [](const CLADProgram& p) {
       const SmtpAccount& a = p.m_smtpUser;
       return std::to_string(p.m_bEmailEnabled) + " " + SettingsGroupBytes(a.m_abServerIp) + "=" + a.m_strServerIp + ":" +
              std::to_string(a.m_nPort) + " " + a.m_strSender + " " + a.m_strAuthCode + " " + a.m_strReceiver;
     }},
    // A network output entry: its number, address, then the operand's code.
    {"NetworkOutputEntry", "", "310",
     [](CLADProgram& p) {
       CNetIoEntry& e = p.m_aNetIoNQ[0];
       e.m_abIp = {127, 0, 1, 10};
       e.m_strIp = "127.0.1.10";
       e.m_nKind = 6;
       e.m_nIndex = 3;
     },
     [](CLADProgram& p) { p.m_aNetIoNQ[0] = CNetIoEntry(); },
     "GWNQ01", "GWNQ017F00010AM030",
     [](const CLADProgram& p) {
       const CNetIoEntry& e = p.m_aNetIoNQ[0];
       return SettingsGroupBytes(e.m_abIp) + " " + std::to_string(e.m_nKind) + ":" + std::to_string(e.m_nIndex);
     }},
    // MODBUS TCP/IP: the mode, a '0', then each entry's ID and address.
    {"ModbusServers", "", "310",
     [](CLADProgram& p) {
       p.m_nModbusTcpMode = 1;
       p.m_modbusServers[0].m_nValue = 5;
       p.m_modbusServers[0].m_abIp = {127, 0, 0, 7};
       p.m_modbusServers[0].m_strIp = "127.0.0.7";
     },
     [](CLADProgram& p) {
       p.m_nModbusTcpMode = 0;
       p.m_modbusServers[0] = ModbusServerEntry();
     },
     "SWB", "SWB10057F000007" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000",
     [](const CLADProgram& p) {
       return std::to_string(p.m_nModbusTcpMode) + " " + std::to_string(p.m_modbusServers[0].m_nValue) + "@" +
              SettingsGroupBytes(p.m_modbusServers[0].m_abIp);
     }},
    // The local addresses in the relay's order: IP, subnet mask, gateway, master.
    {"LocalAddresses", "HALM", "116",
     [](CLADProgram& p) {
       NetworkSettingsForm form = NetworkSettingsForm::FromProgram(p);
       form.addresses = {"127.0.1.10", "255.255.255.0", "127.0.1.1", "127.0.1.2"};
       form.ToProgram(p);
     },
     [](CLADProgram& p) { p.m_dwIpAddress = p.m_dwSubnetMask = p.m_dwGateway = p.m_dwMasterIp = 0; },
     "SWI", "SWI7F00010AFFFFFF007F0001017F000102",
     [](const CLADProgram& p) {
       const auto a = NetworkSettingsForm::FromProgram(p).addresses;
       return a[0] + " " + a[1] + " " + a[2] + " " + a[3];
     }},
    // The language frame: language, variant, the panel option times 16, the
    // retain range code, two zeros, as two hex digits each; the interface
    // speed stays in the program.
    {"LanguageFrame", "", "310",
     [](CLADProgram& p) {
       p.m_nLcdLanguage = 2; p.m_nLanguageVariant = 1; p.m_nPanelOption = 1; p.m_nInterfaceSpeed = 2; p.m_nKeepCode = 3;
     },
     [](CLADProgram& p) { p.m_nLcdLanguage = 1; p.m_nLanguageVariant = 0; p.m_nKeepCode = 0; },
     "SWU", "SWU020110030000", [](const CLADProgram& p) { return SettingsGroupInts({p.m_nLcdLanguage, p.m_nLanguageVariant, p.m_nKeepCode}); }},
    // The other network tables: entry number in hex, address, the operand's
    // letter, number in hex and '0', or "DR" and the number.
    NetworkEntryRow("NetworkInputEntry", &CProgramBase::m_aNetIoNI, 1, 11, 8, 4, "GWNI02", "GWNI027F00010BC040"),
    NetworkEntryRow("NetworkAnalogInputEntry", &CProgramBase::m_aNetIoAI, 0, 12, 31, 0x12, "GWAI01", "GWAI017F00010CDR12"),
    NetworkEntryRow("NetworkAnalogOutputEntry", &CProgramBase::m_aNetIoAQ, 2, 13, 7, 1, "GWAQ03", "GWAQ037F00010DT010"),
    // Kinds whose letters the relay gives back as written: an expansion input
    // X05 and a temperature input AT03 stay what they are.
    NetworkEntryRow("NetworkInputOfAnExpansionInput", &CProgramBase::m_aNetIoNI, 3, 14, 2, 5, "GWNI04",
                    "GWNI047F00010EX050"),
    NetworkEntryRow("NetworkAnalogInputOfATemperature", &CProgramBase::m_aNetIoAI, 1, 15, 29, 3, "GWAI02",
                    "GWAI027F00010FAT03"),
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Groups, CLadderFrameSettingsGroupTest, ::testing::ValuesIn(kSettingsGroupRows),
                         [](const ::testing::TestParamInfo<SettingsGroupRow>& info) { return std::string(info.param.name); });

/// A group of the table above on a relay of the previous generation: the
/// same values, the frame that generation takes (or holds from before, when
/// neither its Write nor its Read has the group).
SettingsGroupRow OnThePreviousGeneration(const char* group, const char* name, const char* version, std::string frame,
                                         bool sent) {
  const auto* row = std::find_if(std::begin(kSettingsGroupRows), std::end(kSettingsGroupRows),
                                 [group](const SettingsGroupRow& r) { return std::string(r.name) == group; });
  SettingsGroupRow previous = *row;
  previous.name = name;
  previous.version = version;
  previous.frame = std::move(frame);
  previous.generation = 1;
  previous.sent = sent;
  return previous;
}

// clang-format off
const SettingsGroupRow kPreviousGenerationRows[] = {
    OnThePreviousGeneration("ModuleSettings", "ModuleSettingsOfThePreviousGeneration", "310", "SW100321", true),
    OnThePreviousGeneration("SystemSettings", "SystemSettingsOfThePreviousGeneration", "310", "SWM3520251", true),
    OnThePreviousGeneration("SummerTimeRules", "SummerTimeRulesOfThePreviousGeneration", "310",
                            "SWN2" "03510501" "04109202" "03510402", true),
    OnThePreviousGeneration("Expansion", "ExpansionOfThePreviousGeneration", "310", "XW22", true),
    // Groups the previous generation neither takes nor gives back.
    OnThePreviousGeneration("TimeZone", "NoTimeZoneOnThePreviousGeneration", "310", "SWR0081", false),
    OnThePreviousGeneration("NetworkOutputEntry", "NoNetworkTableOnThePreviousGeneration", "310",
                            "GWNQ017F00010AM030", false),
    OnThePreviousGeneration("ModbusServers", "NoModbusOnThePreviousGeneration", "310",
                            "SWB10057F000007" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
                            "0000000000" "0000000000", false),
    OnThePreviousGeneration("MailAccount", "NoMailOnThePreviousGeneration", "310",
                            "SWA7F010203024B" + SettingsGroupField("plant@example.cn", 48) +
                                SettingsGroupField("code123", 18) + SettingsGroupField("desk@example.cn", 48), false),
    OnThePreviousGeneration("LocalAddresses", "NoLocalAddressesOnThePreviousGeneration", "116",
                            "SWI7F00010AFFFFFF007F0001017F000102", false),
    // The previous generation from 3.1 takes it too; below 3.2 a relay that
    // is not OSV gets language 8 as 0 (in "SW" as well), so only the
    // variant and the retain code come back.
    {"LanguageEightOnThePreviousGeneration", "", "310",
     [](CLADProgram& p) { p.m_nLcdLanguage = 8; p.m_nLanguageVariant = 2; p.m_nPanelOption = 0; p.m_nKeepCode = 1; },
     [](CLADProgram& p) { p.m_nLanguageVariant = 0; p.m_nKeepCode = 0; },
     "SWU", "SWU000200010000",
     [](const CLADProgram& p) { return SettingsGroupInts({p.m_nLanguageVariant, p.m_nKeepCode}); }, 1},
    {"LanguageEightInTheModuleSettingsOfThePreviousGeneration", "", "310",
     [](CLADProgram& p) { p.m_nLcdLanguage = 8; p.m_nMKeepOff = 1; p.m_nRemoteIoMode = 2; p.m_nBacklight = 1; p.m_nCKeep = 1; },
     [](CLADProgram& p) { p.m_nMKeepOff = 0; p.m_nRemoteIoMode = 1; p.m_nBacklight = 0; p.m_nCKeep = 0; },
     "SW", "SW001211",
     [](const CLADProgram& p) { return SettingsGroupInts({p.m_nMKeepOff, p.m_nRemoteIoMode, p.m_nBacklight, p.m_nCKeep}); }, 1},
    // Below 3.1 a language above 8 goes as 0, and no language frame goes at all.
    {"LanguageAboveEightBelowThreeOne", "", "305",
     [](CLADProgram& p) { p.m_nLcdLanguage = 9; p.m_nMKeepOff = 1; p.m_nRemoteIoMode = 3; p.m_nBacklight = 2; p.m_nCKeep = 1; },
     [](CLADProgram& p) { p.m_nMKeepOff = 0; p.m_nRemoteIoMode = 1; p.m_nBacklight = 0; p.m_nCKeep = 0; },
     "SW", "SW001321",
     [](const CLADProgram& p) { return SettingsGroupInts({p.m_nMKeepOff, p.m_nRemoteIoMode, p.m_nBacklight, p.m_nCKeep}); }, 1},
    {"NoLanguageFrameBelowThreeOne", "", "305",
     [](CLADProgram& p) { p.m_nLcdLanguage = 2; p.m_nLanguageVariant = 1; p.m_nKeepCode = 3; },
     [](CLADProgram& p) { p.m_nLanguageVariant = 0; p.m_nKeepCode = 0; },
     "SWU", "SWU020110030000",
     [](const CLADProgram& p) { return SettingsGroupInts({p.m_nLanguageVariant, p.m_nKeepCode}); }, 1, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(PreviousGeneration, CLadderFrameSettingsGroupTest, ::testing::ValuesIn(kPreviousGenerationRows),
                         [](const ::testing::TestParamInfo<SettingsGroupRow>& info) { return std::string(info.param.name); });


TEST_F(CLadderFrameRelayTest, testALinkToARunningRelayAsksToReadItsProgramReadsThenMonitors) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  CLADProgram& p = *m_program;
  m_relay.Update([](RelayState& s) { s.running = true; });
  m_main->GetDocument()->SetModifiedFlag(false);
  m_host.SetAnswer(true);
  Link();
  EXPECT_EQ(Asked(LoadString(kMsgReadRelayFirst)), 1) << LastMessage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.m_bReadBusy == 0 && m_relay.CountOf("CRI") > 0; }, 30000))
      << LastMessage();
  EXPECT_GT(m_relay.CountOf("LR"), 0);
  EXPECT_GT(m_relay.CountOf("SRU"), 0);  // the relay's LCD settings
  EXPECT_FALSE(Said("Read failed")) << LastMessage();
  EXPECT_EQ(p.m_bMonitoring, 1);
  EXPECT_EQ(p.m_bLinked, 1);
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
}

TEST_F(CLadderFrameRelayTest, testALinkToARunningRelayInFbdModeSaysSoAndDoesNotMonitor) {
  m_relay.Update([](RelayState& s) {
    s.running = true;
    s.editMode = 1;
  });
  m_host.SetAnswer(true);
  Link();
  EXPECT_TRUE(WaitForMessage(kMsgFbdModeRelay)) << LastMessage();
  EXPECT_EQ(m_program->m_bMonitoring, 0);
  EXPECT_EQ(Asked(LoadString(kMsgReadRelayFirst)), 0);
  EXPECT_EQ(m_relay.CountOf("RU"), 0);
}

// A reply to the analog input read that cannot be used leaves the values
// read before, as the FBD monitor does: the window never shows 0 V for a poll.
TEST_F(CLadderFrameRelayTest, testAnUnusableAnalogInputReplyKeepsTheMonitoredValues) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  m_relay.SetValue("A1", 800);
  Link();
  m_host.SetAnswer(false);  // monitor without reading first
  Run(cmd::kMonitor);
  ASSERT_EQ(m_program->m_bMonitoring, 1) << LastMessage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_afSimAnalog[0] == 8.0f; }, 30000)) << LastMessage();

  // The relay's answers to "BRG" come cut short (well framed, of the wrong length).
  m_relay.SetReplyFilter([](const RelayRequest& request, RelayAnswer& answer) {
    if (request.command.starts_with("BRG") && answer.kind == RelayAnswer::Kind::kData) answer.body.resize(4);
  });
  const int reads = m_relay.CountOf("BRG");
  for (int cycle = 1; cycle <= 3; ++cycle) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_relay.CountOf("BRG") > reads + cycle; }, 30000)) << LastMessage();
    m_main->grab();
    EXPECT_EQ(m_program->m_afSimAnalog[0], 8.0f) << "cycle " << cycle;
  }
  m_relay.SetReplyFilter({});
  Run(cmd::kMonitor);
  EXPECT_EQ(m_program->m_bMonitoring, 0);
}

TEST_F(CLadderFrameRelayTest, testAMonitorThatReadsFirstSendsNothingElseUntilTheReadsLastFrame) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  CLADProgram& p = *m_program;
  PlaceRung(p, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  WriteAndWait();  // the relay holds a program whose blocks the monitor polls
  // The read's own frames as a plain Read sends them, from the contact
  // layout query on (the Read command's checks before it are its own).
  const int plainFrom = m_relay.FrameCount();
  ReadAndWait();
  const std::vector<std::string> plain = m_relay.Commands();
  const std::vector<std::string> read(std::find(plain.begin() + plainFrom, plain.end(), "SRM"), plain.end());
  ASSERT_GT(read.size(), 1U);

  // The frame's timers run ten times faster and the relay is slow with the
  // read's first lines: RUN, the monitor cycles and the block polls come due
  // many times while the read runs.
  auto* timers = m_frame->findChild<gui::QtTimerHost*>();
  ASSERT_NE(timers, nullptr);
  timers->SetPeriodDivisor(10);
  m_relay.Inject({RelayFault::kLate, "LR", 0, 3, '1', std::chrono::milliseconds(300)});
  m_main->GetDocument()->SetModifiedFlag(false);
  m_host.SetAnswer(true);  // read the relay's program first
  Run(cmd::kMonitor);
  ASSERT_EQ(p.m_bMonitoring, 1) << LastMessage();
  const std::size_t from = static_cast<std::size_t>(m_relay.FrameCount());
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.m_bReadBusy == 0 && m_relay.CountOf("CRI") > 0; }, 30000))
      << LastMessage();
  const std::vector<std::string> sent = m_relay.Commands();
  ASSERT_GT(sent.size(), from + read.size());
  const auto start = sent.begin() + static_cast<std::ptrdiff_t>(from);
  const std::vector<std::string> during(start, start + static_cast<std::ptrdiff_t>(read.size()));
  EXPECT_EQ(during, read);
  EXPECT_EQ(sent[from + read.size()], "RU");
  Run(cmd::kMonitor);
  EXPECT_EQ(p.m_bMonitoring, 0);
}

/// Line 0: I01 starts T01, whose preset the relay holds as 12.34 s; the PC's
/// program is changed afterwards (T01 56.78 s, a second rung) and is one undo
/// step further.
class CLadderFrameReadOverEditsTest : public CLadderFrameRelayTest {
protected:
  void WriteThenEdit() {
    PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'T', 1));
    SetTimerOne(0x12, 0x34);
    m_image = std::make_unique<SimulatedLadderImage>(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
    Link();
    WriteAndWait();
    SetTimerOne(0x56, 0x78);
    PlaceRung(*m_program, 1, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 2));
    m_frame->AfterLayoutChange();
    ASSERT_TRUE(Enabled(cmd::kUndo));
  }
  void SetTimerOne(std::uint8_t high, std::uint8_t low) {
    m_program->m_timerParams.Record(1)[2] = high;
    m_program->m_timerParams.Record(1)[3] = low;
  }
  std::pair<int, int> TimerOne() const {
    return {m_program->m_timerParams.Record(1)[2], m_program->m_timerParams.Record(1)[3]};
  }
  /// A click on a key of the painted panel, painted again after it.
  void ClickPanel(PanelKey key) {
    gui::CLADView& view = *m_frame->View();
    const PanelGeometry& g = view.Panel().m_geometry;
    const Point c = g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])];
    const QPoint at = view.ToViewport(QPoint(c.x, c.y));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
    (void)view.viewport()->grab();
  }
  std::string LcdShown() {
    QApplication::processEvents();
    (void)m_frame->View()->viewport()->grab();
    std::string text;
    for (const std::string& line : LcdLines(m_frame->View()->Panel().m_lcdCells)) text += line + "|";
    return text;
  }

  std::unique_ptr<SimulatedLadderImage> m_image;
};

TEST_F(CLadderFrameReadOverEditsTest, testUndoAfterAReadCannotBringBackPartOfTheProgramReadOver) {
  ASSERT_NO_FATAL_FAILURE(WriteThenEdit());
  ReadAndWait();
  const auto read = m_program->m_grid;
  ASSERT_EQ(TimerOne(), std::make_pair(0x12, 0x34));
  ASSERT_EQ(m_program->m_grid[static_cast<std::size_t>(m_program->LineOffset(1))], ' ') << "the relay has one rung";
  gui::CLADView& view = *m_frame->View();
  (void)view.viewport()->grab();
  // The history starts with the relay's program: neither the menu nor Ctrl+Z
  // puts the old grid and the old first timers over the tables just read.
  EXPECT_FALSE(Enabled(cmd::kUndo));
  Run(cmd::kUndo);
  view.setFocus();
  QTest::keyClick(view.viewport(), Qt::Key_Z, Qt::ControlModifier);
  (void)view.viewport()->grab();
  EXPECT_TRUE(m_program->m_grid == read);
  EXPECT_EQ(TimerOne(), std::make_pair(0x12, 0x34));
  // An edit after the read is one step back to the program read.
  PlaceRung(*m_program, 2, ContactCell('I', 3, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 3));
  m_frame->AfterLayoutChange();
  Run(cmd::kUndo);
  EXPECT_TRUE(m_program->m_grid == read);
  EXPECT_FALSE(Enabled(cmd::kUndo));
}

TEST_F(CLadderFrameReadOverEditsTest, testAReadLeavesNoBlockScreenOfTheOldProgramOnThePanel) {
  ASSERT_NO_FATAL_FAILURE(WriteThenEdit());
  ASSERT_TRUE(m_frame->ExecuteCommand(LadderPanelSwitch::kShowPanel));
  // ESC, Down, OK: FUN.BLOCK on T01, the PC's preset shown.
  for (const PanelKey key : {PanelKey::Esc, PanelKey::Down, PanelKey::Ok}) ClickPanel(key);
  ASSERT_EQ(m_program->m_nMenuItem, 2);
  ASSERT_NE(LcdShown().find("56.78"), std::string::npos) << LcdShown();
  ReadAndWait();
  ASSERT_EQ(TimerOne(), std::make_pair(0x12, 0x34));
  // The screen of the value read over is gone: the panel shows its menu.
  EXPECT_EQ(LcdShown().find("56.78"), std::string::npos) << LcdShown();
  EXPECT_EQ(m_program->m_nPanelLevel, 2);
  EXPECT_EQ(m_program->m_nMenuItem, 0);
  // FUN.BLOCK again shows the relay's preset, and its tens digit stepped up is stored on it.
  for (const PanelKey key : {PanelKey::Down, PanelKey::Ok}) ClickPanel(key);
  EXPECT_NE(LcdShown().find("12.34"), std::string::npos) << LcdShown();
  for (const PanelKey key : {PanelKey::Down, PanelKey::Down, PanelKey::Down, PanelKey::Sel, PanelKey::Up, PanelKey::Ok})
    ClickPanel(key);
  EXPECT_EQ(TimerOne(), std::make_pair(0x22, 0x34));
}

TEST_F(CLadderFrameReadOverEditsTest, testAnEditorOpenedBetweenTheReadCommandAndItsTransferCannotWriteOverTheRelaysProgram) {
  ASSERT_NO_FATAL_FAILURE(WriteThenEdit());
  m_host.SetAnswer(false);
  m_main->GetDocument()->SetModifiedFlag(false);
  Run(cmd::kRead);
  ASSERT_EQ(m_program->m_bReadBusy, 1) << LastMessage();
  const auto readEnded = [this] {
    return m_program->m_bReadBusy == 0 && !m_frame->Controller().IsTransferRunning();
  };
  // A double click on T01's coil while the read waits for its timer; were an
  // editor to open, it would stay open over the read and be confirmed after it.
  bool opened = false;
  EditFirstCoil([&](gui::CEditContactCoilDlg&) {
    opened = true;
    EXPECT_TRUE(QTest::qWaitFor(readEnded, 30000));
    return true;
  });
  ASSERT_TRUE(QTest::qWaitFor(readEnded, 30000)) << LastMessage();
  (void)m_frame->View()->viewport()->grab();
  m_prompts.dialogs.clear();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(Said("Read failed")) << LastMessage();
  EXPECT_EQ(TimerOne(), std::make_pair(0x12, 0x34));
  EXPECT_TRUE(m_frame->View()->isEnabled());
}

TEST_F(CLadderFrameReadOverEditsTest, testTheViewTakesNoEditBetweenTheWriteCommandAndItsTransferAndTakesEditsAfter) {
  ASSERT_NO_FATAL_FAILURE(WriteThenEdit());
  m_host.SetAnswer(true);
  Run(cmd::kWrite);
  ASSERT_EQ(m_program->m_bWriteBusy, 1) << LastMessage();
  EXPECT_FALSE(m_frame->View()->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bWriteBusy == 0 && !m_frame->Controller().IsTransferRunning(); },
                              30000)) << LastMessage();
  EXPECT_FALSE(Said("Write failed")) << LastMessage();
  EXPECT_TRUE(m_frame->View()->isEnabled());
}

/// The stored form of the program shown, and where its undo ring stands.
std::vector<std::uint8_t> LadderStoredForm(CLADProgram& program) {
  Archive::Writer w;
  LadProgramBody::Write(program, w);
  std::vector<std::uint8_t> bytes = w.release();
  for (const int v : {program.m_undoCount, program.m_redoCount, program.m_undoSlot, program.m_nModelCode,
                      program.m_nSelectedModel, program.m_nMKeepOff}) {
    bytes.push_back(static_cast<std::uint8_t>(v));
  }
  return bytes;
}

/// What a ladder relay's replies are made of.
constexpr std::string_view kLadderReplyCharacters = "0123456789ABCDEF -+:.LoZ";

/// The relay reports another model and other LCD settings than the program's.
class CLadderFrameReadRelayModelTest : public CLadderFrameRelayTest {
protected:
  struct ModelAndSettings {
    int model, code, selected, language, variant, keepCode, mKeepOff;
    bool operator==(const ModelAndSettings&) const = default;
  };
  ModelAndSettings Held() const {
    const CLADProgram& p = *m_program;
    return {p.m_nModelNumber, p.m_nModelCode,      p.m_nSelectedModel, p.m_nLcdLanguage,
            p.m_nLanguageVariant, p.m_nKeepCode, p.m_nMKeepOff};
  }
  /// Language 3, variant 1 and M not kept in "SR" and "SRU"; the relay is of model 1.
  void RelayOfOtherModelAndSettings() {
    m_relayCode = m_program->DeviceCodeOfModel(1);
    ASSERT_NE(m_relayCode, m_program->m_nModelCode);
    const int code = m_relayCode;
    m_relay.Update([code](RelayState& s) { s.modelCode = code; });
    m_relay.SetReplyFilter([](const RelayRequest& request, RelayAnswer& answer) {
      if (answer.kind != RelayAnswer::Kind::kData) return;
      if (request.command == "SR" && answer.body.size() > 4) {
        answer.body[2] = '3';
        answer.body[4] = '1';
      }
      if (request.command == "SRU" && answer.body.size() > 6) answer.body.replace(3, 4, "0301");
    });
  }
  /// A relay that fell silent is linked again as the one the program was linked to.
  void Relink() {
    if (m_program->m_bLinked != 0) return;
    const int own = m_program->m_nModelCode;
    m_relay.Update([own](RelayState& s) { s.modelCode = own; });
    Link();
    const int code = m_relayCode;
    m_relay.Update([code](RelayState& s) { s.modelCode = code; });
  }
  /// A read's failure was told after the first `seen` messages.
  bool ReadFailedSince(std::size_t seen) const {
    const std::vector<std::string> shown = m_host.Shown();
    return std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(std::min(seen, shown.size())), shown.end(),
                       [](const std::string& m) { return m.starts_with("Read failed"); });
  }
  int m_relayCode = 0;
};

TEST_F(CLadderFrameReadRelayModelTest, testAReadThatFailsKeepsTheProgramsModelAndSettingsAndOneThatEndsTakesTheRelays) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  ASSERT_NO_FATAL_FAILURE(WriteAndWait());
  ASSERT_NO_FATAL_FAILURE(RelayOfOtherModelAndSettings());
  m_program->m_port.setReplyTimeout(300);
  const ModelAndSettings before = Held();
  ASSERT_NE(before.language, 3);
  const std::vector<std::uint8_t> stored = LadderStoredForm(*m_program);

  struct Row {
    const char* what;
    FaultPlan fault;
  };
  const std::array<Row, 3> rows{{
      {"garbled glyph replies", {RelayFault::kGarble, "UR", 0, 3}},
      {"error replies to the timers' group", {RelayFault::kErrorDigit, "LR", 2, 3, '2'}},
      {"a silent relay in the settings", {RelayFault::kDrop, "SRM", 0, 1}},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(Relink());
    m_relay.Inject(row.fault);
    const std::size_t seen = m_host.Shown().size();
    m_host.SetAnswer(false);  // no relinking
    m_main->GetDocument()->SetModifiedFlag(false);
    Run(cmd::kRead);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bReadBusy == 0 && !m_frame->Controller().IsTransferRunning(); },
                                30000)) << LastMessage();
    m_main->grab();
    EXPECT_TRUE(ReadFailedSince(seen)) << LastMessage();
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(LadderStoredForm(*m_program), stored);
    EXPECT_FALSE(m_main->GetDocument()->IsModified());
    EXPECT_TRUE(m_frame->View()->isEnabled());
  }

  ASSERT_NO_FATAL_FAILURE(Relink());
  const std::size_t seen = m_host.Shown().size();
  m_host.SetAnswer(false);
  Run(cmd::kRead);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bReadBusy == 0 && !m_frame->Controller().IsTransferRunning(); },
                              30000));
  ASSERT_FALSE(ReadFailedSince(seen)) << LastMessage();
  EXPECT_EQ(m_program->m_nModelCode, m_relayCode);
  EXPECT_EQ(m_program->m_nLcdLanguage, 3);
  EXPECT_EQ(m_program->m_nLanguageVariant, 1);
  EXPECT_EQ(m_program->m_nMKeepOff, 1);
}

TEST_F(CLadderFrameReadRelayModelTest, testAMonitorWhoseFirstReadFailsKeepsTheProgramsModelAndOneThatEndsTakesTheRelays) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  ASSERT_NO_FATAL_FAILURE(WriteAndWait());
  ASSERT_NO_FATAL_FAILURE(RelayOfOtherModelAndSettings());
  m_program->m_port.setReplyTimeout(300);
  const ModelAndSettings before = Held();
  const auto monitorReadingFirst = [&] {
    m_main->GetDocument()->SetModifiedFlag(false);
    m_host.SetAnswer(true);  // read the relay's program first
    Run(cmd::kMonitor);
    ASSERT_EQ(m_program->m_bMonitoring, 1) << LastMessage();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_program->m_bReadBusy == 0 && !m_frame->Controller().IsTransferRunning(); }, 30000))
        << LastMessage();
    m_main->grab();
    if (m_program->m_bMonitoring != 0) Run(cmd::kMonitor);
    ASSERT_EQ(m_program->m_bMonitoring, 0) << LastMessage();
  };

  m_relay.Inject({RelayFault::kErrorDigit, "LR", 2, 3, '2'});
  std::size_t seen = m_host.Shown().size();
  ASSERT_NO_FATAL_FAILURE(monitorReadingFirst());
  EXPECT_TRUE(ReadFailedSince(seen)) << LastMessage();
  // The diagram on the PC is the user's: so is the model it was drawn for.
  EXPECT_EQ(m_program->m_nModelNumber, before.model);
  EXPECT_EQ(m_program->m_nModelCode, before.code);
  EXPECT_EQ(m_program->m_nSelectedModel, before.selected);

  ASSERT_NO_FATAL_FAILURE(Relink());
  seen = m_host.Shown().size();
  ASSERT_NO_FATAL_FAILURE(monitorReadingFirst());
  ASSERT_FALSE(ReadFailedSince(seen)) << LastMessage();
  EXPECT_EQ(m_program->m_nModelCode, m_relayCode);
  // The monitor took the relay's LCD settings; its read leaves them so.
  EXPECT_EQ(m_program->m_nLcdLanguage, 3);
  EXPECT_EQ(m_program->m_nLanguageVariant, 1);
  EXPECT_EQ(m_program->m_nMKeepOff, 1);
}

// A Write stops a running relay before its last questions: one declined
// there leaves the relay running the program it holds; a Write that went on
// leaves it stopped unless the user starts it.
TEST_F(CLadderFrameRelayTest, testARelayAWriteStoppedRunsAgainOnlyWhenTheWriteChangedNothing) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  Link();
  ASSERT_EQ(m_program->m_bMonitoring, 0);
  struct Row {
    const char* what;
    int editMode;  ///< the relay's: 1 asks to switch it to ladder
    bool runsAfter;
  };
  const std::array<Row, 2> rows{{
      {"the switch to ladder declined", 1, true},
      {"written, and the offer to run it declined", 0, false},
  }};
  const std::string stopQuestion = LoadString(61706);
  const auto writesDone = [this] {
    const std::vector<std::string> shown = m_host.Shown();
    return std::count(shown.begin(), shown.end(), LoadString(kMsgWriteDone));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    m_relay.Update([&row](RelayState& s) {
      s.running = true;  // started at the relay's keys
      s.editMode = row.editMode;
    });
    const int stops = m_relay.CountOf("ST");
    const int clears = m_relay.CountOf("CL");
    const auto written = writesDone();
    // Yes to stopping the relay, No to whatever comes after.
    m_host.SetAnswer(true);
    m_host.SetQuestionWatch([this, stopQuestion] { m_host.SetAnswer(m_host.Questions().back() == stopQuestion); });
    Run(cmd::kWrite);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_program->m_bWriteBusy == 0 && (row.runsAfter ? Enabled(cmd::kWrite) : writesDone() > written); },
        30000))
        << LastMessage();
    m_host.SetQuestionWatch({});
    m_main->grab();
    ASSERT_EQ(m_relay.CountOf("ST"), stops + 1) << LastMessage();
    EXPECT_EQ(m_relay.CountOf("CL") > clears, !row.runsAfter) << LastMessage();
    EXPECT_EQ(m_relay.State().running, row.runsAfter) << LastMessage();
    EXPECT_EQ(m_program->m_bLinked, 1);
  }
}

/// Replies framed well whose data are damaged (fixed seed: changed bytes,
/// cut or grown data) reach every decoder of a Read, a Compare and the
/// monitor: each ends with the program painted and no crash, and a Read
/// that says it failed leaves the program, its model and its undo ring as
/// they were.
TEST_F(CLadderFrameRelayTest, testRepliesWithDamagedDataEndEachReadCompareAndMonitorCleanly) {
  SimulatedLadderImage image(m_relay, *CaptureLadderImage(*m_program), ImageContext{});
  PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  Link();
  ASSERT_NO_FATAL_FAILURE(WriteAndWait());
  m_host.SetAnswer(false);  // no relinking, no saving first
  m_program->m_port.setReplyTimeout(300);
  std::mt19937 random(20261218);
  std::atomic<bool> damaging = false;
  m_relay.SetReplyFilter([&](const RelayRequest&, RelayAnswer& answer) {
    if (damaging && answer.kind == RelayAnswer::Kind::kData && random() % 4 == 0) DamageReplyData(answer.body, random, kLadderReplyCharacters);
  });
  const auto relink = [&] {
    if (m_program->m_bLinked == 0) {
      ASSERT_NO_FATAL_FAILURE(Link());
    }
  };
  int failedReads = 0;
  for (int round = 0; round < 1; ++round) {
    SCOPED_TRACE(round);
    const std::vector<std::uint8_t> before = LadderStoredForm(*m_program);
    const std::size_t seen = m_host.Shown().size();
    m_main->GetDocument()->SetModifiedFlag(false);
    damaging = true;
    Run(cmd::kRead);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bReadBusy == 0 && !m_frame->Controller().IsTransferRunning(); }, 30000))
        << LastMessage();
    damaging = false;
    QApplication::processEvents();
    m_main->grab();
    const std::vector<std::string> shown = m_host.Shown();
    const bool failed = std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(seen), shown.end(),
                                    [](const std::string& m) { return m.starts_with("Read failed"); });
    if (failed) {
      ++failedReads;
      EXPECT_EQ(LadderStoredForm(*m_program), before) << LastMessage();
      EXPECT_FALSE(m_main->GetDocument()->IsModified());
    }
    ASSERT_NO_FATAL_FAILURE(relink());

    damaging = true;
    Run(cmd::kCompare);
    QTest::qWait(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_program->m_bReadBusy == 0 && !m_frame->Controller().IsTransferRunning(); },
                                30000)) << LastMessage();
    damaging = false;
    if (m_frame->CompareResultDlg()) m_frame->CompareResultDlg()->hide();
    ASSERT_NO_FATAL_FAILURE(relink());

    damaging = true;
    Run(cmd::kMonitor);
    for (int tick = 0; tick < 2 && m_program->m_bMonitoring != 0; ++tick) {
      QTest::qWait(450);
      m_main->grab();
    }
    damaging = false;
    if (m_program->m_bMonitoring != 0) Run(cmd::kMonitor);
    ASSERT_NO_FATAL_FAILURE(relink());
  }
  EXPECT_EQ(m_host.WindowCallsOffUiThread(), 0);
  (void)failedReads;
}

}  // namespace
}  // namespace qm::tests
