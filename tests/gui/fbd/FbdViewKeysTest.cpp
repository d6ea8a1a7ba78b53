// The FBD diagram driven by the keyboard through the main window: the
// selection, cut, paste, undo and zoom keys, the window painting between keys.

#include "../app/FbdStationWindow.h"

#include <core/model/CFBDProgram.h>

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

class FbdViewKeysTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject([](const std::string& folder) {
      auto program = std::make_unique<CFBDProgram>(folder);
      AddFbdBlock(*program, 2, "I01", {100, 100});
      AddFbdBlock(*program, 5, "Q01", {600, 300});
      program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "Q01", "1", 0), 1);
      return program;
    });
    fbdProgram->RebuildNumberPools();
    fbdView->setFocus();
    QCoreApplication::processEvents();
  }
  /// One key on the diagram as the user types it, then a paint.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    frame->UpdateCommandUi();
    QTest::keyClick(fbdView, key, modifiers);
    QCoreApplication::processEvents();
    fbdView->viewport()->grab();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < fbdProgram->m_Blocks.GetCount(); ++i) names.push_back(fbdProgram->m_Blocks.At(i)->m_strName);
    return names;
  }
};

TEST_F(FbdViewKeysTest, testEitherCutKeyTakesTheSelectionAndPasteAndUndoBringItBack) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Case& c : {Case{"Ctrl+X", Qt::Key_X, Qt::ControlModifier}, Case{"Shift+Del", Qt::Key_Delete, Qt::ShiftModifier}}) {
    SCOPED_TRACE(c.name);
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(fbdView->Controller().m_nSelBlocks, 2);
    Key(c.key, c.modifiers);
    EXPECT_TRUE(Names().empty()) << "the cut left blocks";
    EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 0);
    // The cut blocks come back with their own numbers, which the cut gave back.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(), (std::vector<std::string>{"I01", "Q01"}));
    EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Names().empty());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(), (std::vector<std::string>{"I01", "Q01"}));
  }
}

}  // namespace
}  // namespace qm::tests
