#pragma once

#include <string>

namespace qm::tests {

/// The model catalogue shipped with the sources (data/catalogue of this checkout).
/// A function rather than a macro in every test: the checkout's absolute path then
/// enters one object only, so a compiler cache serves clones in other folders.
std::string ShippedCatalogueDir();

}  // namespace qm::tests
