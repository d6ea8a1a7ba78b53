#ifndef QM_CORE_DEVICE_IMAGEFRAME_H
#define QM_CORE_DEVICE_IMAGEFRAME_H

#include "ImageGroup.h"
#include "ProgressMark.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qm {

/// One request frame of a transfer.
struct ImageFrame {
  ImageGroup group = ImageGroup::Grid;
  int record = 0;  ///< record, block, channel, register or entry number; glyph index
  int index = 0;   ///< command index
  std::vector<std::uint8_t> bytes;
  ProgressMark progress;
  bool optional = false;  ///< the sequence goes on whatever this frame's reply

  std::string_view Text() const noexcept {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
};

/// A value of the image that a frame cannot carry, with where it sits.
struct ImageRefusal {
  ImageGroup group = ImageGroup::Grid;
  int record = 0;
  FieldRefusal field;
};

/// A byte kept to its low 8 bits.
inline std::uint8_t LowByte(int value) noexcept {
  return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace qm

#endif
