#ifndef QM_TESTS_CORE_LADDER_LADDERIMAGETESTKIT_H
#define QM_TESTS_CORE_LADDER_LADDERIMAGETESTKIT_H

// Shared pieces of the image codec and transfer tests: a default image as a
// fresh program has it, cell placement, and frame and reply texts.

#include <core/ladder/ImageFrameWriter.h>
#include <core/ladder/ImageReplyReader.h>
#include <support/TestPaths.h>
#include <core/ladder/LadderImage.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedRelay.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {

inline const std::string kImageCatalogue = ::qm::tests::ShippedCatalogueDir();

/// A fresh program of the shipped catalogue (current generation, 3-contact).
inline std::unique_ptr<CLADProgram> NewLadderProgram() {
  g_pFontFile = nullptr;
  return std::make_unique<CLADProgram>(kImageCatalogue);
}

/// The image of a fresh program: every table at its defaults.
inline std::unique_ptr<LadderImage> DefaultImage() {
  static const std::unique_ptr<LadderImage> kDefault = CaptureLadderImage(*NewLadderProgram());
  return std::make_unique<LadderImage>(*kDefault);
}

/// Places a cell at a line and cell column of the image's grid.
inline void PutCell(LadderImage& img, int line, int column, const LadderCell& cell) {
  std::copy(cell.begin(), cell.end(), img.grid.begin() + line * img.BytesPerLine() + 4 * column);
}

/// Places a coil in the last column of a line.
inline void PutCoil(LadderImage& img, int line, const LadderCell& cell) {
  PutCell(img, line, img.BytesPerLine() / 4 - 1, cell);
}

/// Letters and data of a frame: bytes 5 up to the sum.
inline std::string Command(const ImageFrame& frame) {
  const std::string_view text = frame.Text();
  return text.size() < 8 ? std::string() : std::string(text.substr(5, text.size() - 8));
}

/// A good reply of station 1 with the body (letters and data) given.
inline std::vector<std::uint8_t> ReplyBytes(const std::string& body) {
  const std::string frame = SimulatedRelay::ReplyFrame(1, body);
  return {frame.begin(), frame.end()};
}

}  // namespace qm::tests

#endif
