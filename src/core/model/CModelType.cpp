#include "CModelType.h"

namespace qm {

std::unique_ptr<CModelType> CModelType::Clone() const {
  auto copy = std::make_unique<CModelType>(*this);
  // Z stands for the relay's four front keys: a model in use always offers all four.
  copy->m_nZ = 4;
  copy->m_nCatalogueIndex = 0;
  return copy;
}

}  // namespace qm
