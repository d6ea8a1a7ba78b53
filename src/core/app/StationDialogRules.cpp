/*
 * Turns a file path, an expansion choice and a model record into a program kind, a range text and
 * a picture, with no state kept between calls.
 */
#include "StationDialogRules.h"

#include <core/model/CModelType.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace qm {

int StationDialogRules::KindFromImportPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "/a.vrl/prog" has no extension and gives 1.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return 1;
  std::string ext = path.substr(dot + 1);
  std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext == "VRL" ? 0 : 1;
}

std::string StationDialogRules::ExpansionRangeText(int choice) {
  const int clamped = std::clamp(choice, 0, 3);
  const int first = clamped == 0 ? 0 : 1;
  // Each step adds four, printed in hexadecimal: choice 3 ends at 12, shown as 0C.
  const int last = 4 * clamped;
  char text[32];
  std::snprintf(text, sizeof text, "X:%.2X-%.2X\r\nY:%.2X-%.2X", first, last, first, last);
  return text;
}

ModelPicture StationDialogRules::PictureFor(const CModelType& model) noexcept {
  const bool wide = model.m_nInputs > 8 || model.m_nOutputs > 4;
  const bool ac = model.m_strName.find("-AC") != std::string::npos;
  if (wide) return ac ? ModelPicture::WideAc : ModelPicture::WideDc;
  return ac ? ModelPicture::CompactAc : ModelPicture::CompactDc;
}

}  // namespace qm
