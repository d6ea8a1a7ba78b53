// mkglyphs: makes the LCD glyph atlas, a C++ source compiled into the program.
//
//   mkglyphs <unifont.hex> <glyphs.txt> <GlyphAtlasData.cpp>
//
// Every glyph is 8 x 18 pixels, one byte a row, the most significant bit
// leftmost, a set bit dark. glyphs.txt (data/lcd) names each glyph code's
// source: a unifont character (8 x 16 padded by a blank row above and below), the
// pixel inverse of an earlier code, a full cell, or a line shape drawn here so
// that wires and block edges meet at the cell edges.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../common/ToolSupport.h"
#include "../common/UnifontHex.h"

namespace {

constexpr std::string_view kTool = "mkglyphs";
constexpr int kRows = 18;
using Cell = std::array<std::uint8_t, kRows>;

// Line positions: the wire is row 9 (rows 8 and 9 thick), links column 3
// (columns 3 and 4 thick).
constexpr int kWireRow = 9;
constexpr int kLinkColumn = 3;

void horizontal(Cell& c, int from, int to, bool thick) {
  for (int x = from; x <= to; ++x) {
    c[kWireRow] |= static_cast<std::uint8_t>(0x80 >> x);
    if (thick) c[kWireRow - 1] |= static_cast<std::uint8_t>(0x80 >> x);
  }
}

void vertical(Cell& c, int from, int to, bool thick) {
  const std::uint8_t bits = static_cast<std::uint8_t>((0x80 >> kLinkColumn) | (thick ? 0x80 >> (kLinkColumn + 1) : 0));
  for (int y = from; y <= to; ++y) c[static_cast<std::size_t>(y)] |= bits;
}

// Box-drawing lines: a single line on the wire row and link column, a double
// one on two rows and two columns around them.
constexpr std::array<int, 2> kDoubleRows = {7, 11};
constexpr std::array<int, 2> kDoubleColumns = {1, 5};

void boxRow(Cell& c, int row, int from, int to) {
  for (int x = from; x <= to; ++x) c[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(0x80 >> x);
}

void boxColumn(Cell& c, int column, int from, int to) {
  for (int y = from; y <= to; ++y) c[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> column);
}

/// "box-UDLR": the arms up, down, left and right, each 0 (none), 1 (single) or
/// 2 (double), drawn from the cell's edge to its centre.
std::optional<Cell> drawBox(std::string_view arms) {
  if (arms.size() != 4 || arms.find_first_not_of("012") != std::string_view::npos) return std::nullopt;
  Cell c{};
  const int last = kRows - 1;
  const auto columns = [](char weight) {
    return weight == '1' ? std::vector<int>{kLinkColumn} : std::vector<int>(kDoubleColumns.begin(), kDoubleColumns.end());
  };
  const auto rows = [](char weight) {
    return weight == '1' ? std::vector<int>{kWireRow} : std::vector<int>(kDoubleRows.begin(), kDoubleRows.end());
  };
  // The arms meet across the centre: a vertical arm runs to the farthest
  // horizontal line, a horizontal one to the farthest vertical line.
  const int farTop = arms[2] == '2' || arms[3] == '2' ? kDoubleRows[0] : kWireRow;
  const int farBottom = arms[2] == '2' || arms[3] == '2' ? kDoubleRows[1] : kWireRow;
  const int farLeft = arms[0] == '2' || arms[1] == '2' ? kDoubleColumns[0] : kLinkColumn;
  const int farRight = arms[0] == '2' || arms[1] == '2' ? kDoubleColumns[1] : kLinkColumn;
  if (arms[0] != '0') for (const int x : columns(arms[0])) boxColumn(c, x, 0, farBottom);
  if (arms[1] != '0') for (const int x : columns(arms[1])) boxColumn(c, x, farTop, last);
  if (arms[2] != '0') for (const int y : rows(arms[2])) boxRow(c, y, 0, farRight);
  if (arms[3] != '0') for (const int y : rows(arms[3])) boxRow(c, y, farLeft, 7);
  return c;
}

/// "shade-1" to "shade-3": a quarter, half or three quarters of the pixels;
/// "half-upper", "half-lower", "half-left", "half-right": half the cell filled.
std::optional<Cell> drawFill(std::string_view shape) {
  Cell c{};
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool set = false;
      if (shape == "shade-1") set = (x + 2 * y) % 4 == 0;
      else if (shape == "shade-2") set = (x + y) % 2 == 0;
      else if (shape == "shade-3") set = (x + 2 * y) % 4 != 0;
      else if (shape == "half-upper") set = y < kRows / 2;
      else if (shape == "half-lower") set = y >= kRows / 2;
      else if (shape == "half-left") set = x < 4;
      else if (shape == "half-right") set = x >= 4;
      else return std::nullopt;
      if (set) c[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return c;
}

std::optional<Cell> drawShape(std::string_view shape) {
  if (shape.starts_with("box-")) return drawBox(shape.substr(4));
  if (shape.starts_with("shade-") || shape.starts_with("half-")) return drawFill(shape);
  Cell c{};
  const bool thick = shape.ends_with("-thick");
  const std::string_view base = thick ? shape.substr(0, shape.size() - 6) : shape;
  const int last = kRows - 1;
  if (base == "wire") {
    horizontal(c, 0, 7, thick);
  } else if (base == "link-both" || base == "link-down" || base == "link-up") {
    horizontal(c, 0, 7, thick);
    vertical(c, base == "link-down" ? kWireRow : 0, base == "link-up" ? kWireRow : last, thick);
  } else if (base == "coil") {
    horizontal(c, 0, 5, false);
    for (int y = 4; y <= 14; ++y) c[static_cast<std::size_t>(y)] |= 0x04;
    c[4] |= 0x02;
    c[14] |= 0x02;
  } else if (base == "dash") {
    horizontal(c, 2, 5, false);
  } else if (base == "edge" || base == "edge-in" || base == "edge-out") {
    vertical(c, 0, last, false);
    if (base == "edge-in") horizontal(c, 0, kLinkColumn, false);
    if (base == "edge-out") horizontal(c, kLinkColumn, 7, false);
  } else if (base.starts_with("corner-")) {
    const bool top = base[7] == 't';
    const bool left = base[8] == 'l';
    vertical(c, top ? kWireRow : 0, top ? last : kWireRow, false);
    horizontal(c, left ? kLinkColumn : 0, left ? 7 : kLinkColumn, false);
    if (base.ends_with("-in")) horizontal(c, 0, kLinkColumn, false);
  } else {
    return std::nullopt;
  }
  return c;
}

/// An 8 x 18 cell from a unifont glyph; a glyph using the right half is squeezed.
Cell fromUnifont(const qm::tools::Glyph& g) {
  bool wide = false;
  for (int r = 0; r < 16; ++r) wide = wide || g[static_cast<std::size_t>(2 * r + 1)] != 0;
  Cell c{};
  for (int r = 0; r < 16; ++r) {
    const unsigned left = g[static_cast<std::size_t>(2 * r)];
    if (!wide) {
      c[static_cast<std::size_t>(r + 1)] = static_cast<std::uint8_t>(left);
      continue;
    }
    const unsigned row = left << 8 | g[static_cast<std::size_t>(2 * r + 1)];
    unsigned squeezed = 0;
    for (int x = 0; x < 8; ++x) {
      if ((row >> (14 - 2 * x)) & 3U) squeezed |= 0x80U >> x;
    }
    c[static_cast<std::size_t>(r + 1)] = static_cast<std::uint8_t>(squeezed);
  }
  return c;
}

std::optional<int> parseInt(std::string_view text, int base) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// One table line into the atlas; an error message when it is malformed.
std::optional<std::string> addLine(const std::string& line, const qm::tools::GlyphMap& unifont,
                                   std::map<int, Cell>& atlas) {
  std::istringstream words(line);
  std::string codeText, source, argument;
  words >> codeText >> source >> argument;
  const auto code = parseInt(codeText, 10);
  if (!code || *code < 0) return "bad glyph code \"" + codeText + "\"";
  if (atlas.contains(*code)) return "glyph " + codeText + " listed twice";
  if (source.starts_with("U+")) {
    const auto ch = parseInt(std::string_view(source).substr(2), 16);
    const auto glyph = ch ? unifont.find(static_cast<char32_t>(*ch)) : unifont.end();
    if (glyph == unifont.end()) return "no unifont glyph for " + source;
    atlas[*code] = fromUnifont(glyph->second);
  } else if (source == "inverse") {
    const auto of = parseInt(argument, 10);
    const auto found = of ? atlas.find(*of) : atlas.end();
    if (found == atlas.end()) return "inverse of an unlisted glyph \"" + argument + "\"";
    Cell c = found->second;
    for (auto& row : c) row = static_cast<std::uint8_t>(~row);
    atlas[*code] = c;
  } else if (source == "fill") {
    atlas[*code].fill(0xFF);
  } else if (source == "draw") {
    const auto c = drawShape(argument);
    if (!c) return "unknown shape \"" + argument + "\"";
    atlas[*code] = *c;
  } else {
    return "unknown source \"" + source + "\"";
  }
  return std::nullopt;
}

std::string sourceText(const std::map<int, Cell>& atlas) {
  std::ostringstream out;
  out << "// Made by tools/mkglyphs from data/lcd/glyphs.txt and unifont.\n"
         "#include <core/panel/GlyphAtlas.h>\n\nnamespace qm {\n\n"
         "const GlyphAtlasEntry kGlyphAtlasEntries[] = {\n";
  for (const auto& [code, cell] : atlas) {
    out << "    {" << code << ", {";
    for (std::size_t r = 0; r < cell.size(); ++r) out << (r ? "," : "") << static_cast<int>(cell[r]);
    out << "}},\n";
  }
  out << "};\n\nconst std::size_t kGlyphAtlasCount = " << atlas.size() << ";\n\n}  // namespace qm\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qm::tools;
  if (argc != 4) return fail(kTool, "usage: mkglyphs <unifont.hex> <glyphs.txt> <GlyphAtlasData.cpp>");
  std::ifstream hex(argv[1]);
  if (!hex) return fail(kTool, std::string("cannot open ") + argv[1]);
  GlyphMap unifont;
  if (const auto error = readUnifont(hex, unifont)) return fail(kTool, argv[1] + (": " + *error));
  std::ifstream table(argv[2]);
  if (!table) return fail(kTool, std::string("cannot open ") + argv[2]);
  std::map<int, Cell> atlas;
  std::string line;
  for (int lineNo = 1; std::getline(table, line); ++lineNo) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    if (const auto error = addLine(line, unifont, atlas)) {
      return fail(kTool, std::string(argv[2]) + ":" + std::to_string(lineNo) + ": " + *error);
    }
  }
  if (const auto error = writeFileAtomically(argv[3], sourceText(atlas))) return fail(kTool, *error);
  return 0;
}
