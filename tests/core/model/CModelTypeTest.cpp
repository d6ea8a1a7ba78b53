#include <core/model/CModelType.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(CModelTypeTest, testCloneCopiesAllButZAndCatalogueIndex) {
  CModelType source;
  source.m_strName = "G3-12x8-DC-PL";
  source.m_nInputs = 12;
  source.m_nZ = 2;
  source.m_nCatalogueIndex = 9;
  source.m_nDr = 240;
  source.m_nCv = 240;

  const auto copy = source.Clone();
  EXPECT_EQ(copy->m_nZ, 4);
  EXPECT_EQ(copy->m_nCatalogueIndex, 0);
  // With those two restored, the copy equals its source field for field.
  copy->m_nZ = source.m_nZ;
  copy->m_nCatalogueIndex = source.m_nCatalogueIndex;
  EXPECT_EQ(*copy, source);
}

}  // namespace
}  // namespace qm::tests
