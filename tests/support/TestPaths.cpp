/*
 * Appends the catalogue's subfolder to the QM_SOURCE_DIR literal at compile time.
 */
#include "TestPaths.h"

namespace qm::tests {

std::string ShippedCatalogueDir() { return QM_SOURCE_DIR "/data/catalogue"; }

}  // namespace qm::tests
