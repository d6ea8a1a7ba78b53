// Fuzz target of the Chinese character dialog's text path: a b2g.dat table and
// typed text from the fuzz bytes go through the Big5 conversion and the glyph
// grid, with a font file of the input's length. Nothing may crash or read
// outside the table or the font, and the cursor stays on the grid.
//
// Input: byte 0 the font's size in kilobytes (up to 255), byte 1 whether the
// table is whole, then the text; the table is the input repeated.

#include <core/hmi/B2gTable.h>
#include <core/hmi/ChineseCharModel.h>
#include <core/platform/LcdFontFile.h>
#include <core/platform/TextCodec.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

/// The font of a size, written once per size to a file of this process.
const qm::LcdFontFile& FontOfSize(std::size_t kilobytes) {
  static qm::LcdFontFile fonts[256];
  static bool opened[256] = {};
  if (!opened[kilobytes]) {
    const std::string path = "/tmp/qm-glyphfuzz-" + std::to_string(getpid()) + "-" + std::to_string(kilobytes);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
      const std::string bytes(kilobytes * 1024, '\x55');
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
    fonts[kilobytes].Open(path);
    std::remove(path.c_str());
    opened[kilobytes] = true;
  }
  return fonts[kilobytes];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const qm::LcdFontFile& font = FontOfSize(data[0]);
  std::string table;
  const std::size_t wanted = data[1] % 2 == 0 ? qm::B2gTable::kFileSize : size * 7 % qm::B2gTable::kFileSize;
  while (table.size() < wanted) table += input;
  table.resize(wanted);
  qm::B2gTable b2g;
  const bool loaded = b2g.LoadBytes(table);
  if (loaded != (wanted == qm::B2gTable::kFileSize)) std::abort();
  const std::string text = input.substr(2);
  qm::ChineseCharModel model;
  model.m_cursor = data[1] % qm::ChineseCharModel::kSlots;
  const std::optional<std::string> gb = b2g.ToGb2312(qm::Utf8ToBig5(text));
  if (gb.has_value() != loaded) std::abort();
  model.AddGb2312(gb ? *gb : text, font);
  model.AddGb2312(qm::Utf8ToGbk(text), font);
  model.AddGb2312(text, font);
  if (model.m_cursor < 0 || model.m_cursor >= qm::ChineseCharModel::kSlots) std::abort();
  return 0;
}
