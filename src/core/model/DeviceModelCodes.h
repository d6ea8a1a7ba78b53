#ifndef QM_CORE_MODEL_DEVICEMODELCODES_H
#define QM_CORE_MODEL_DEVICEMODELCODES_H

#include <string_view>

namespace qm {

/// What an edition's table says about a relay's model code (bit 7 removed).
struct CodeLookup {
  enum class Kind {
    Index,    ///< the code (or the edition's fallback) names catalogue index nIndex
    Keep,     ///< unknown code: the selected index stays as it was
    Unknown,  ///< unknown code in an edition that refuses it
  };
  Kind kind = Kind::Keep;
  int nIndex = 0;
};

/// Catalogue index of a device model code for an edition word and generation
/// (qm3: current generation). Bit 7 of the code is ignored.
CodeLookup CatalogueIndexOfCode(std::string_view edition, bool qm3, int code) noexcept;

/// Device model code (without the generation's bit 7) of a catalogue index for an
/// edition word and generation; 0 for an index or edition the tables do not list.
int CodeOfCatalogueIndex(std::string_view edition, bool qm3, int index) noexcept;

/// Codes of old FBD program files: the previous-generation table of the "YRE"
/// edition and the table of the "OSV" edition; 0 for an index they do not list.
int LegacyCodeOfIndex(int index) noexcept;
int LegacyQM2CodeOfIndex(int index) noexcept;

}  // namespace qm

#endif
