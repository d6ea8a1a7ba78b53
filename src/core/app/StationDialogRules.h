#ifndef QM_CORE_APP_STATIONDIALOGRULES_H
#define QM_CORE_APP_STATIONDIALOGRULES_H

#include <string>

namespace qm {

class CModelType;

/// Picture shown for a relay model: case width by its I/O, supply by its name.
enum class ModelPicture {
  CompactAc,  ///< up to 8 inputs and 4 outputs, AC supply
  CompactDc,
  WideAc,     ///< more I/O: the wide case
  WideDc,
};

/**
 * @brief Rules of the New Station and Select Model dialogs that need no window.
 */
class StationDialogRules final {
public:
  StationDialogRules() = delete;

  /// Program kind of an import file: 0 (LADDER) for the extension "vrl" in any
  /// case, 1 (FBD) for any other extension.
  static int KindFromImportPath(const std::string& path);
  /// The X/Y range text of expansion choice i (0..3): "X:01-08\r\nY:01-08" for 2,
  /// "X:00-00\r\nY:00-00" for 0.
  static std::string ExpansionRangeText(int choice);
  /// The picture of a model record.
  static ModelPicture PictureFor(const CModelType& model) noexcept;
};

}  // namespace qm

#endif
