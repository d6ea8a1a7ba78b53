#ifndef QM_CORE_MODEL_MODELCATALOGUE_H
#define QM_CORE_MODEL_MODELCATALOGUE_H

#include <core/model/CModelType.h>
#include <core/model/SharedList.h>

#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// What the last reading of the model catalogue found.
enum class CatalogueStatus {
  Ok,
  DescriptionFileMissing,  ///< nothing read; the caller keeps what it had
  DescriptionFileInvalid,  ///< no "Total=" header or a count out of range; nothing read
  ModelTypeFileMissing,    ///< descriptions read, records kept as they were (text 62448)
  ModelTypeFileDamaged,    ///< a record ended early or held a count out of range
  Empty,                   ///< the catalogue lists no model
  ModelOutOfRange,         ///< the program's model number was not in the catalogue
};

/// Everything one reading of a generation's two catalogue files produced.
struct CatalogueFiles {
  CatalogueStatus status = CatalogueStatus::Ok;
  bool bDescriptionsRead = false;
  SharedList<std::string> descriptions;  ///< one 11-line text per model
  bool bModelTypesRead = false;
  SharedList<CModelType> modelTypes;  ///< as many records as descriptions
  std::string strError;                ///< what was wrong, for the log; empty when Ok
};

/**
 * @brief Reader of the model catalogue: per generation a description file (".spe")
 *        and a model-type file (".typ") in the program folder.
 *
 * The description file starts with "Total=N"; each model then has 11 lines of at
 * most 42 characters (a longer line is cut and its rest becomes the next line; lines
 * past the end of the file read as one blank). The model-type file holds N records of
 * "Mode=<name>" and the resource counts, read with one formatted read each; a record
 * that ends early keeps the previous record's values for the fields it left unread.
 * Counts are bounded to the program's fixed tables (Limits()).
 */
class ModelCatalogue final {
public:
  // Constants
  static constexpr int kMaxModels = 256;
  static constexpr int kLinesPerModel = 11;
  static constexpr int kMaxLineLength = 42;
  static constexpr int kMaxNameLength = 19;
  /// MU count of a model with the MU function: the program constructor and the
  /// re-read before a link use 240, a full reload uses 250.
  static constexpr int kMuOnConstruction = 240;
  static constexpr int kMuOnLoad = 250;

  ModelCatalogue() = delete;

  // File names and reading
  /// "VNT3.spe" for the current generation (0), "VNT2.spe" for the previous one.
  static std::string DescriptionFileName(int generation);
  /// "VNT3.typ" or "VNT2.typ".
  static std::string ModelTypeFileName(int generation);
  /// Reads both files of a generation from a folder.
  static CatalogueFiles Read(const std::string& folder, int generation, int muCount);

  // Parsers over file contents (text as read, line ends "\n" or "\r\n")
  /// The descriptions; false with an error text when the header is missing or the
  /// count is negative or beyond kMaxModels.
  static bool ParseDescriptions(std::string_view text, std::vector<std::string>& descriptions,
                                std::string& error);
  /// count records with the derived counts of the generation; returns how many
  /// records were read completely and within limits.
  static int ParseModelTypes(std::string_view text, int count, int generation, int muCount,
                             std::vector<CModelType>& records);

  // Rules
  /// The derived counts (MU, F, J, K, LG, NI, NQ, MV, CV) of a generation.
  static void SetDerivedCounts(CModelType& record, int generation, int muCount) noexcept;
  /// The largest count of every catalogue field that the program's fixed tables hold.
  static const CModelType& Limits() noexcept;
  /// Bounds every catalogue count to 0..Limits(); true when something had to change.
  static bool ClampToLimits(CModelType& record) noexcept;
};

}  // namespace qm

#endif
