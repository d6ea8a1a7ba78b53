// The FBD diagram's placing tools through the main window, the window painting
// between clicks: a block tool's names as blocks come and go, the branch-point
// tool splitting a wire and joining it again from either branch point or a
// stub, and the note tool.

#include "../app/FbdStationWindow.h"
#include "FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/model/CFBDProgram.h>
#include <gui/fbd/CCommentDlg.h>

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

class FbdViewToolsTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenEmptyFbdStation(TwelveInEightOutModel());
    fbdProgram->m_fViewZoom = 1.0f;
    fbdProgram->m_Notes = {};
    fbdProgram->ResetUndoHistory();
    frame->resize(1300, 1000);
    QCoreApplication::processEvents();
  }
  void Paint() {
    fbdView->viewport()->update();
    QCoreApplication::processEvents();
    fbdView->viewport()->grab();
  }
  /// A click on the diagram, then a paint.
  void ClickAt(Point page) {
    PressAt(page);
    Paint();
  }
  /// A button of the frame's tool bars, then a paint.
  void UseTool(int id) {
    fbd->UpdateToolButtons();
    ToolAction(id)->trigger();
    Paint();
  }
  /// A command of the main window's menus, then a paint.
  void Menu(int id) {
    frame->UpdateCommandUi();
    ASSERT_TRUE(frame->Action(id)->isEnabled()) << id;
    frame->Action(id)->trigger();
    Paint();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < fbdProgram->m_Blocks.GetCount(); ++i) names.push_back(fbdProgram->m_Blocks.At(i)->m_strName);
    return names;
  }
  /// The one wire left joins I01 to Q01, as the pins say too.
  void ExpectOneWireFromI01ToQ01() {
    ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 1);
    EXPECT_EQ(fbdProgram->m_Wires.m_aWires[0].m_strSource, "I01");
    EXPECT_EQ(fbdProgram->m_Wires.m_aWires[0].m_strTarget, "Q01");
    EXPECT_EQ(FbdPin(*fbdProgram, "Q01", "1", 0).m_strSource, "I01");
    EXPECT_EQ(FbdPin(*fbdProgram, "I01", "0", 1).m_nLinkCount, 1);
  }
};

TEST_F(FbdViewToolsTest, AnInputToolNamesBlocksByTheFirstFreeNumberThroughDeleteUndoAndRedo) {
  UseTool(fbdcmd::kInputTool);
  ClickAt({200, 200});
  ClickAt({200, 400});
  EXPECT_EQ(Names(), (std::vector<std::string>{"I01", "I02"}));
  UseTool(fbdcmd::kArrow);
  ClickAt({210, 210});
  Menu(cmd::kDelete);
  EXPECT_EQ(Names(), (std::vector<std::string>{"I02"}));
  UseTool(fbdcmd::kInputTool);
  ClickAt({500, 200});
  EXPECT_EQ(Names(), (std::vector<std::string>{"I02", "I01"})) << "the deleted block's number is free again";
  Menu(cmd::kUndo);
  Menu(cmd::kUndo);
  EXPECT_EQ(Names(), (std::vector<std::string>{"I01", "I02"}));
  Menu(cmd::kRedo);
  EXPECT_EQ(Names(), (std::vector<std::string>{"I02"}));
  UseTool(fbdcmd::kInputTool);
  ClickAt({700, 200});
  EXPECT_EQ(Names(), (std::vector<std::string>{"I02", "I01"})) << "Redo gave the number back";
}

TEST_F(FbdViewToolsTest, TheBranchPointToolSplitsAWireAndAPressOnEitherPointOrAStubJoinsItAgain) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {600, 300});
  Wire("I01", "Q01", "1");
  fbdProgram->ResetUndoHistory();
  Paint();
  UseTool(fbdcmd::kBranchPoint);
  enum class Join { kStub, kSecondPoint, kFirstPoint };
  for (const Join join : {Join::kStub, Join::kSecondPoint, Join::kFirstPoint}) {
    SCOPED_TRACE(static_cast<int>(join));
    // A press on the wire's first run splits it.
    const CWire wire = fbdProgram->m_Wires.m_aWires[0];
    const Point source = fbdProgram->m_Pins.PinById(wire.m_nSourcePinId)->m_ptPos;
    ClickAt({(source.x + wire.m_aPath[0].x) / 2, source.y});
    ASSERT_EQ(Names(), (std::vector<std::string>{"I01", "Q01", "1001", "1002"}));
    ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 2);
    EXPECT_EQ(FbdPin(*fbdProgram, "Q01", "1", 0).m_strSource, "1002");
    if (join == Join::kStub) {
      const CWire* stub = nullptr;
      for (const CWire& w : fbdProgram->m_Wires.m_aWires) {
        if (w.m_strTarget == "Q01") stub = &w;
      }
      ASSERT_NE(stub, nullptr);
      const Point target = fbdProgram->m_Pins.PinById(stub->m_nTargetPinId)->m_ptPos;
      ClickAt({(stub->m_aPath[3].x + target.x) / 2, target.y});
    } else {
      const CItemBase* point = fbdProgram->BlockNamed(join == Join::kSecondPoint ? "1002" : "1001");
      ASSERT_NE(point, nullptr);
      ClickAt({point->m_ptPos.x + 5, point->m_ptPos.y + 10});
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"I01", "Q01"}));
    ASSERT_NO_FATAL_FAILURE(ExpectOneWireFromI01ToQ01());
  }
  // Each split and each join was one step.
  Menu(cmd::kUndo);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 4);
  Menu(cmd::kUndo);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  ExpectOneWireFromI01ToQ01();
}

TEST_F(FbdViewToolsTest, TheNoteToolPlacesTheTypedTextWhereThePressWasAndNothingForAnEmptyText) {
  UseTool(fbdcmd::kNote);
  const QPoint at = fbdView->ToViewport({300, 300});
  QTest::mouseMove(fbdView->viewport(), at);
  Paint();
  const auto press = [&](const QString& text) {
    WhenDialog<gui::CCommentDlg>([text](gui::CCommentDlg& dialog) {
      dialog.SetText(text);
      dialog.accept();
    });
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
    Paint();
  };
  press(QString());
  EXPECT_EQ(fbdProgram->m_Notes.m_nCount, 0);
  EXPECT_FALSE(fbdProgram->CanUndo()) << "an empty note is no change";
  press(QStringLiteral("pump"));
  ASSERT_EQ(fbdProgram->m_Notes.m_nCount, 1);
  EXPECT_EQ(fbdProgram->m_Notes.m_aNotes[0].m_strText, "pump");
  EXPECT_EQ(fbdProgram->m_Notes.m_aNotes[0].m_ptPos, (Point{300, 300}));
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  Menu(cmd::kUndo);
  EXPECT_EQ(fbdProgram->m_Notes.m_nCount, 0);
}

}  // namespace
}  // namespace qm::tests
