/*
 * Applies a choice of model, generation and I/O count to a program and checks what changes with
 * it. ApplyLadder has to move the line count, rows in use and row limit together, or refuse and
 * leave them alone when comments or used lines would not fit. ApplyOther hands the previous model
 * type to the frame, and does so only for a choice that differs.
 */
#include <core/app/ModelSelection.h>
#include <support/TestPaths.h>
#include <core/app/ProgramFrame.h>
#include <core/model/CLADProgram.h>
#include <core/model/CModelType.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <memory>

namespace qm::tests {
namespace {

const std::string kModelSelectionCatalogue = ::qm::tests::ShippedCatalogueDir();

class ModelSelectionTest : public ::testing::Test {
protected:
  ModelSelectionTest() {
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(kModelSelectionCatalogue);
  }
  std::unique_ptr<CLADProgram> p;
};

TEST_F(ModelSelectionTest, testLadderTakesModelCodeLinesAndKeepsCommentRows) {
  for (int row = 0; row < 3; ++row) p->m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
  p->m_rowsInUse = p->m_lineCount + 3;  // three comment rows, at the top
  // The choice holds model, generation and I/O count index, in that order. Comment rows are added
  // to the new line count: 300 + 3 = 303.
  ASSERT_EQ(ModelSelection::ApplyLadder(*p, {2, 1, 2}), ModelSelection::Result::kApplied);
  EXPECT_EQ(p->m_nGeneration, 1);
  EXPECT_EQ(p->m_nModelNumber, 2);
  EXPECT_EQ(p->m_nIoCountIndex, 2);
  EXPECT_EQ(p->m_lineCount, 300);
  EXPECT_EQ(p->m_rowsInUse, 303);
  EXPECT_EQ(p->m_lineLimit, 800);
  EXPECT_EQ(p->m_freeCells, 1200);
  // The code of the chosen generation, in 8 bits.
  EXPECT_EQ(p->m_nModelCode, p->DeviceCodeOfModel(2) & 0xFF);
  ASSERT_NE(p->m_pCurrentModelType, nullptr);
  EXPECT_EQ(p->m_pCurrentModelType->m_strName, p->ModelTypeAt(2)->m_strName);
  // Back to the current generation: 600 lines, same three comment rows.
  ASSERT_EQ(ModelSelection::ApplyLadder(*p, {0, 0, 0}), ModelSelection::Result::kApplied);
  EXPECT_EQ(p->m_rowsInUse, 603);
  EXPECT_EQ(p->m_lineLimit, 1500);
  EXPECT_EQ(p->m_nModelCode, p->DeviceCodeOfModel(0) & 0xFF);
}

TEST_F(ModelSelectionTest, testLadderRefusesARowLimitThatCannotHoldTheComments) {
  // 501 comment rows: beside 300 lines one too many for the previous generation's 800 rows.
  for (int row = 0; row < 501; ++row) p->m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
  // 600 + 501 = 1101 rows are in use now; the chosen generation would need 300 + 501 = 801.
  p->m_rowsInUse = p->m_lineCount + 501;
  EXPECT_EQ(ModelSelection::ApplyLadder(*p, {1, 1, 0}), ModelSelection::Result::kCommentsDoNotFit);
  EXPECT_EQ(p->m_nGeneration, 0);
  EXPECT_EQ(p->m_rowsInUse, 1101);
  // With one comment row fewer the need is 300 + 500 = 800, exactly the limit, which still fits.
  p->m_rowKind[500] = kRowProgram;
  p->m_rowsInUse = p->m_lineCount + 500;
  EXPECT_EQ(ModelSelection::ApplyLadder(*p, {1, 1, 0}), ModelSelection::Result::kApplied);
  EXPECT_EQ(p->m_rowsInUse, 800);
}

TEST_F(ModelSelectionTest, testLadderRefusesToDropLinesInUse) {
  const LadderCell cell = ContactCell('I', 1, false);
  std::copy(cell.begin(), cell.end(), p->m_grid.begin() + p->LineOffset(450));
  const int model = p->m_nModelNumber;
  EXPECT_EQ(ModelSelection::ApplyLadder(*p, {1, 1, 0}), ModelSelection::Result::kRefused);
  EXPECT_EQ(p->m_nGeneration, 0);
  EXPECT_EQ(p->m_nModelNumber, model);
  EXPECT_EQ(p->m_lineCount, 600);
}

// Counts the calls and notes the name of the model type handed over; a null pointer is noted as an
// empty name.
struct RecordingFrame final : ProgramFrame {
  int changes = 0;
  std::string previousName;
  void ApplyModelChange(std::unique_ptr<CModelType> previous) override {
    ++changes;
    // The previous type is destroyed when this call ends, so its name has to be copied.
    previousName = previous ? previous->m_strName : "";
  }
};

TEST_F(ModelSelectionTest, testAnotherProgramChangesOnlyWhenTheChoiceDiffers) {
  RecordingFrame frame;
  const std::string before = p->m_pCurrentModelType->m_strName;
  // Model and generation repeat the program's own values, so the frame must not be called.
  EXPECT_EQ(ModelSelection::ApplyOther(*p, {p->m_nModelNumber, p->m_nGeneration, 3}, &frame),
            ModelSelection::Result::kUnchanged);
  EXPECT_EQ(frame.changes, 0);
  ASSERT_EQ(ModelSelection::ApplyOther(*p, {1, 0, 3}, &frame), ModelSelection::Result::kApplied);
  EXPECT_EQ(frame.changes, 1);
  EXPECT_EQ(frame.previousName, before);
  EXPECT_EQ(p->m_nModelNumber, 1);
}

}  // namespace
}  // namespace qm::tests
