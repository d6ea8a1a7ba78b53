#ifndef QM_TESTS_CORE_LADDER_PAGEMODELFIXTURE_H
#define QM_TESTS_CORE_LADDER_PAGEMODELFIXTURE_H

#include <core/ladder/InstructionPages.h>
#include <support/TestPaths.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>

#include <memory>
#include <string>
#include <utility>

namespace qm::tests {

/// A page model of one element type over a fresh program's table, as the
/// editor loads it, showing one element.
template <class Model>
class PageModelFixture {
protected:
  explicit PageModelFixture(int type, int shown = 0) {
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
    page = std::make_unique<Model>(*FindInstructionPage(type), *p);
    page->LoadTable(ProgramTableOf(std::as_const(*p), type));
    page->ShowElement(shown);
  }

  std::unique_ptr<CLADProgram> p;
  std::unique_ptr<Model> page;
};

}  // namespace qm::tests

#endif
