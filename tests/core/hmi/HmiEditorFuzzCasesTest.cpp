#include <fuzz/HmiEditorFuzzRun.h>
#include <support/TestPaths.h>

#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

// The inputs the FBD HMI/Text editor's fuzzer found, run as the target runs them.
TEST(HmiEditorFuzzCasesTest, AParameterPlacedFromTheListsLeavesOneWholeFieldInItsLine) {
  g_pFontFile = nullptr;
  CFBDProgram program(ShippedCatalogueDir());
  std::vector<int> failed;
  fuzz::RunHmiEditorInput(program, fuzz::kHmiEditorFieldLineCase, [&failed](bool ok, int line) {
    if (!ok) failed.push_back(line);
  });
  EXPECT_TRUE(failed.empty()) << "first check failed at line " << (failed.empty() ? 0 : failed.front());
}

}  // namespace
}  // namespace qm::tests
