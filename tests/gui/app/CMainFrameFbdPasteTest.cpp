// Copy in one FBD station and paste in another through the main window: what
// the saved project holds afterwards is what the user sees on both stations.
#include "FbdStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CModelType.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>

#include <QMessageBox>

#include <support/RecordingUiHost.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr std::uint8_t kUserGlyphMark = 254;
constexpr int kFirstUserGlyph = 5;

UserGlyph FilledGlyph(std::uint8_t b) {
  UserGlyph glyph{};
  glyph.fill(b);
  return glyph;
}

/// A model with room for a few HMI pages, timers and inputs.
CModelType PasteTestModel() {
  CModelType model = TwelveInEightOutModel(16);
  model.m_nH = 8;
  return model;
}

/// An HMI page showing user glyph pairs at cells 0, 2, 4, ... of its first line.
CHMI& AddGlyphPage(CFBDProgram& program, const std::string& name, Point at, const std::vector<int>& glyphs) {
  auto& page = dynamic_cast<CHMI&>(AddFbdBlock(program, CHMI::kType, name, at));
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    page.m_szText[2 * k] = static_cast<char>(kUserGlyphMark);
    page.m_szText[2 * k + 1] = static_cast<char>(glyphs[k] + kFirstUserGlyph);
  }
  return page;
}

/// The user glyph an HMI page shows at the glyph pair starting at `cell`.
UserGlyph ShownGlyph(const CFBDProgram& program, const CHMI& page, int cell) {
  const auto mark = static_cast<std::uint8_t>(page.m_szText[static_cast<std::size_t>(cell)]);
  const int number = static_cast<std::uint8_t>(page.m_szText[static_cast<std::size_t>(cell) + 1]) - kFirstUserGlyph;
  EXPECT_EQ(mark, kUserGlyphMark) << page.m_strName << " cell " << cell;
  if (mark != kUserGlyphMark || number < 0 || number >= static_cast<int>(program.m_aUserGlyphs.size())) return {};
  return program.m_aUserGlyphs[static_cast<std::size_t>(number)];
}

class CMainFrameFbdPasteTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// Opens the two stations, each on the test model, and shows the first.
  void OpenTwo(const FbdProgramMaker& first, const FbdProgramMaker& second) {
    ASSERT_NO_FATAL_FAILURE(OpenFbdStations({first, second}));
    for (const int station : {1, 0}) {
      ASSERT_TRUE(frame->SelectStation(station));
      ASSERT_NO_FATAL_FAILURE(BindFbd());
      UseFbdModel(*fbdProgram, PasteTestModel());
    }
    frame->GetDocument()->SetModifiedFlag(false);
    QCoreApplication::processEvents();
  }
  /// Selects what lies in a band dragged from one page point to another, as the user would.
  void DragBand(Point from, Point to) {
    const QPointF a(fbdView->ToViewport(from)), b(fbdView->ToViewport(to));
    QWidget* viewport = fbdView->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, a, viewport->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    for (const QPointF at : {(a + b) / 2, b}) {
      QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
      (void)viewport->grab();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, b, viewport->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    (void)viewport->grab();
  }
  /// Shows the other station and pastes there with Edit > Paste.
  void PasteInStation(int station) {
    ASSERT_TRUE(frame->SelectStation(station));
    ASSERT_NO_FATAL_FAILURE(BindFbd());
    (void)fbdView->viewport()->grab();
    RunCommand(cmd::kPaste);
    (void)fbdView->viewport()->grab();
  }
  /// Saves the project and reads the file back.
  std::unique_ptr<CQM3Doc> SavedProject() {
    RunCommand(cmd::kSave);
    auto doc = std::make_unique<CQM3Doc>(appDir.path());
    const ProjectResult loaded = doc->LoadProject(appDir.file("fbd.kxp"));
    EXPECT_TRUE(loaded.bOk) << loaded.strError;
    return doc;
  }
  static const CFBDProgram& Station(const CQM3Doc& doc, int station) {
    return dynamic_cast<const CFBDProgram&>(*doc.m_Programs.at(static_cast<std::size_t>(station)).pProgram);
  }
  static const CHMI& Page(const CFBDProgram& program, const std::string& name) {
    const auto* page = dynamic_cast<const CHMI*>(program.BlockNamed(name));
    if (page == nullptr) ADD_FAILURE() << "no page " << name;
    static const CHMI none;
    return page != nullptr ? *page : none;
  }

  void TearDown() override { FbdCopyBuffer::Instance().copyHasContent = 0; }
};

TEST_F(CMainFrameFbdPasteTest, testAPastedHmiTextShowsTheGlyphsItWasDrawnWithAndTheStationKeepsItsOwn) {
  // The first station's page shows glyphs 0 and 1; the second station's page
  // shows its own glyph 0 and its glyph 1, left blank as a spacer.
  const UserGlyph sun = FilledGlyph(0x5A), moon = FilledGlyph(0x3C), own = FilledGlyph(0x11);
  OpenTwo(
      [&](const std::string& folder) {
        auto p = MakeEmptyFbdProgram(folder);
        AddGlyphPage(*p, "H01", {100, 100}, {0, 1});
        p->m_aUserGlyphs[0] = sun;
        p->m_aUserGlyphs[1] = moon;
        return p;
      },
      [&](const std::string& folder) {
        auto p = MakeEmptyFbdProgram(folder);
        AddGlyphPage(*p, "H01", {100, 100}, {0, 1});
        p->m_aUserGlyphs[0] = own;
        return p;
      });
  DragBand({80, 80}, {200, 200});
  RunCommand(cmd::kCopy);
  ASSERT_NO_FATAL_FAILURE(PasteInStation(1));
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 2) << prompts.messages.join(QLatin1Char('|')).toStdString();

  const std::unique_ptr<CQM3Doc> saved = SavedProject();
  const CFBDProgram& target = Station(*saved, 1);
  const CHMI& kept = Page(target, "H01");
  EXPECT_EQ(ShownGlyph(target, kept, 0), own);
  EXPECT_EQ(ShownGlyph(target, kept, 2), UserGlyph{});
  const CHMI& pasted = Page(target, "H02");
  EXPECT_EQ(ShownGlyph(target, pasted, 0), sun);
  EXPECT_EQ(ShownGlyph(target, pasted, 2), moon);
  // The first station is as it was.
  EXPECT_EQ(ShownGlyph(Station(*saved, 0), Page(Station(*saved, 0), "H01"), 0), sun);
}

TEST_F(CMainFrameFbdPasteTest, testAPasteNeedingMoreUserGlyphsThanTheStationHasFreeIsRefusedWholeAndSaysSo) {
  // Every glyph of the second station is drawn (the file keeps 40 of them):
  // the page's own glyph finds no room.
  const UserGlyph sun = FilledGlyph(0x5A);
  OpenTwo(
      [&](const std::string& folder) {
        auto p = MakeEmptyFbdProgram(folder);
        AddGlyphPage(*p, "H01", {100, 100}, {0});
        p->m_aUserGlyphs[0] = sun;
        return p;
      },
      [&](const std::string& folder) {
        auto p = MakeEmptyFbdProgram(folder);
        AddGlyphPage(*p, "H01", {100, 100}, {0});
        for (std::size_t g = 0; g < p->m_aUserGlyphs.size(); ++g) {
          p->m_aUserGlyphs[g] = FilledGlyph(static_cast<std::uint8_t>(g + 1));
        }
        return p;
      });
  RecordingUiHost host;
  DragBand({80, 80}, {200, 200});
  RunCommand(cmd::kCopy);
  ASSERT_NO_FATAL_FAILURE(PasteInStation(1));
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 1);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{LoadString(FbdCopyBuffer::kMsgNoGlyphRoom)});
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  // A glyph the station has drawn already is shared, not refused.
  fbdProgram->m_aUserGlyphs[7] = sun;
  RunCommand(cmd::kPaste);
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  const std::unique_ptr<CQM3Doc> saved = SavedProject();
  const CFBDProgram& target = Station(*saved, 1);
  EXPECT_EQ(ShownGlyph(target, Page(target, "H02"), 0), sun);
  EXPECT_EQ(ShownGlyph(target, Page(target, "H01"), 0), FilledGlyph(1));
}

TEST_F(CMainFrameFbdPasteTest, testAPastedHmiTextShowsTheTimerPastedWithItAndNothingTheStationLacks) {
  // The page shows timer 1 (copied with it) and timer 5 (not copied); the
  // second station has a timer 1 of its own.
  const auto page = [](CFBDProgram& p) {
    auto& hmi = dynamic_cast<CHMI&>(AddFbdBlock(p, CHMI::kType, "H01", {100, 100}));
    const std::string line0 = "\xF2T01# \xF2T05#";
    const std::string line1 = "\xF1T01 1";
    std::copy(line0.begin(), line0.end(), hmi.m_szText.begin());
    std::copy(line1.begin(), line1.end(), hmi.m_szText.begin() + 16);
  };
  const auto timer = [](CFBDProgram& p, Point at) {
    dynamic_cast<CTimer&>(AddFbdBlock(p, 20, "B001", at)).m_nTimerNo = 1;
  };
  OpenTwo(
      [&](const std::string& folder) {
        auto p = MakeEmptyFbdProgram(folder);
        page(*p);
        timer(*p, {300, 100});
        return p;
      },
      [&](const std::string& folder) {
        auto p = MakeEmptyFbdProgram(folder);
        timer(*p, {300, 300});
        return p;
      });
  DragBand({80, 80}, {400, 200});
  RunCommand(cmd::kCopy);
  ASSERT_NO_FATAL_FAILURE(PasteInStation(1));
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 3) << prompts.messages.join(QLatin1Char('|')).toStdString();

  const std::unique_ptr<CQM3Doc> saved = SavedProject();
  const CFBDProgram& target = Station(*saved, 1);
  const auto* pasted = dynamic_cast<const CTimer*>(target.m_Blocks.At(2));
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->m_nTimerNo, 2);
  const CHMI& shown = Page(target, "H01");
  EXPECT_EQ(std::string(shown.m_szText.begin(), shown.m_szText.begin() + 16), "\xF2T02#           ");
  EXPECT_EQ(std::string(shown.m_szText.begin() + 16, shown.m_szText.begin() + 22), "\xF1T02 1");
}

}  // namespace
}  // namespace qm::tests
