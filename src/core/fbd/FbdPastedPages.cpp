#include "FbdPastedPages.h"

#include <core/hmi/HmiPage.h>
#include <core/hmi/HmiPageVariant.h>
#include <core/hmi/HmiPageWalker.h>
#include <core/hmi/HmiReferenceRepair.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CItemBase.h>
#include <core/model/CItemList.h>
#include <core/model/Digits.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace qm {

namespace {

constexpr int kFirstUserGlyphNumber = 5;
/// The cell image of a user glyph pair's first cell; the next cell holds its index.
constexpr int kUserGlyphImage = 1210;

using GlyphFlags = std::array<bool, FbdPastedPages::kGlyphCount>;

bool IsBlankGlyph(const UserGlyph& glyph) noexcept {
  return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t b) { return b == 0; });
}

/// Calls `seen` for every whole item of the page.
void WalkPage(const CHMI& page, const std::function<void(const HmiPageItem&)>& seen) {
  const HmiPage bytes = HmiPage::FromText(page.m_szText);
  HmiPageWalker walker(bytes, kFbdHmiPage);
  while (const std::optional<HmiPageItem> item = walker.Next()) {
    if (!item->Cut()) seen(*item);
  }
}

/// The user glyph index (0..59) a glyph pair shows; -1 for any other item.
int GlyphIndexOf(const HmiPageItem& item) noexcept {
  if (item.kind != HmiItemKind::UserGlyph) return -1;
  const int index = item.next - kFirstUserGlyphNumber;
  return index >= 0 && index < FbdPastedPages::kGlyphCount ? index : -1;
}

void MarkShownGlyphs(const CHMI& page, GlyphFlags& shown) {
  WalkPage(page, [&shown](const HmiPageItem& item) {
    if (const int g = GlyphIndexOf(item); g >= 0) shown[static_cast<std::size_t>(g)] = true;
  });
}

GlyphFlags GlyphsShownBy(const CItemList& blocks) {
  GlyphFlags shown{};
  for (const auto& block : blocks.m_aItems) {
    if (const auto* page = dynamic_cast<const CHMI*>(block.get())) MarkShownGlyphs(*page, shown);
  }
  return shown;
}

/// The item letter HMI pages name a block's kind by; 0 for a kind they do not show.
char ItemLetterOf(int type) noexcept {
  switch (type) {
    case 2: return 'I';
    case 6: return 'X';
    case 8: return 'M';
    case 9: return 'N';
    case 20: return 'T';
    case 21: return 'C';
    case 22: return 'R';
    case 23: return 'G';
    case 32: return 'Z';
    case 37: return 'W';
    case 38: return 'O';
    case 39: return 'D';
    case 60: return 'J';
    default: return 0;
  }
}

/// The page number (1..31) of an HMI block's name "H%.2X"; 0 for another name.
int PageNumberOf(const CHMI& page) {
  const std::string& name = page.m_strName;
  if (name.size() != 3 || name[0] != 'H') return 0;
  return static_cast<int>(HexStringValue(std::string_view(name).substr(1)));
}

}  // namespace

std::optional<FbdPastedPages::GlyphMap> FbdPastedPages::PlanGlyphs(const CFBDProgram& program,
                                                                  const CItemList& blocks, const Glyphs& glyphs) {
  GlyphMap map;
  map.fill(-1);
  const GlyphFlags wanted = GlyphsShownBy(blocks);
  GlyphFlags taken = GlyphsShownBy(program.m_Blocks);
  Glyphs content = program.m_aUserGlyphs;
  const auto take = [&](int g, int slot) {
    const auto s = static_cast<std::size_t>(slot);
    map[static_cast<std::size_t>(g)] = slot;
    taken[s] = true;
    content[s] = glyphs[static_cast<std::size_t>(g)];
  };
  // Only a glyph the program file keeps is free: a pasted page shows it after Save and Open too.
  const auto isFree = [&](int slot) {
    const auto s = static_cast<std::size_t>(slot);
    return slot < CFBDProgram::kStoredUserGlyphs && !taken[s] && IsBlankGlyph(content[s]);
  };
  // Numbers kept first: the same drawing is shared, a free glyph taken.
  for (int g = 0; g < kGlyphCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    if (wanted[i] && (content[i] == glyphs[i] || isFree(g))) take(g, g);
  }
  for (int g = 0; g < kGlyphCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    if (!wanted[i] || map[i] >= 0) continue;
    const auto same = std::find(content.begin(), content.end(), glyphs[i]);
    int slot = same != content.end() ? static_cast<int>(same - content.begin()) : -1;
    for (int s = 0; slot < 0 && s < kGlyphCount; ++s) {
      if (isFree(s)) slot = s;
    }
    if (slot < 0) return std::nullopt;
    take(g, slot);
  }
  return map;
}

void FbdPastedPages::PlaceGlyphs(CFBDProgram& program, const std::vector<CHMI*>& pages, const GlyphMap& map,
                                 const Glyphs& glyphs) {
  for (std::size_t g = 0; g < map.size(); ++g) {
    if (map[g] >= 0) program.m_aUserGlyphs[static_cast<std::size_t>(map[g])] = glyphs[g];
  }
  for (CHMI* page : pages) {
    WalkPage(*page, [&](const HmiPageItem& item) {
      const int g = GlyphIndexOf(item);
      if (g < 0 || map[static_cast<std::size_t>(g)] < 0) return;
      const int to = map[static_cast<std::size_t>(g)];
      const auto number = static_cast<std::size_t>(item.cell) + 1;
      page->m_szText[number] = static_cast<char>(to + kFirstUserGlyphNumber);
      if (page->m_anItems[number - 1] == kUserGlyphImage) page->m_anItems[number] = to;
    });
  }
  // The buffer's other glyphs fill the glyphs still free, as a drawing kept for later.
  const GlyphFlags shown = GlyphsShownBy(program.m_Blocks);
  for (std::size_t g = 0; g < map.size(); ++g) {
    UserGlyph& mine = program.m_aUserGlyphs[g];
    if (map[g] < 0 && !shown[g] && IsBlankGlyph(mine)) mine = glyphs[g];
  }
}

std::vector<FbdPastedPages::Renumber> FbdPastedPages::RenumbersOf(const CItemBase& before, const CItemBase& after) {
  std::vector<Renumber> out;
  const char letter = ItemLetterOf(before.m_nType);
  if (letter == 0) return out;
  const auto add = [&](int from, int to) {
    if (from > 0 && to > 0 && from != to) out.push_back({letter, from, to});
  };
  add(CFBDProgram::PoolNumberOf(before), CFBDProgram::PoolNumberOf(after));
  add(CFBDProgram::SecondPoolNumberOf(before), CFBDProgram::SecondPoolNumberOf(after));
  return out;
}

void FbdPastedPages::FollowBlocks(CFBDProgram& program, const std::vector<CHMI*>& pages,
                                  const std::vector<Renumber>& renumbers) {
  for (CHMI* page : pages) {
    // Read from the page as pasted, so that one renumber never meets another's result.
    WalkPage(*page, [&](const HmiPageItem& item) {
      if (item.kind != HmiItemKind::LineItem && item.kind != HmiItemKind::ValueField) return;
      const auto found = std::find_if(renumbers.begin(), renumbers.end(), [&](const Renumber& r) {
        return r.letter == static_cast<char>(item.letter) && r.from == item.number;
      });
      if (found == renumbers.end()) return;
      char digits[3];
      std::snprintf(digits, sizeof digits, "%.2X", found->to & 0xFF);
      page->m_szText[static_cast<std::size_t>(item.cell) + 2] = digits[0];
      page->m_szText[static_cast<std::size_t>(item.cell) + 3] = digits[1];
    });
  }
  for (const CHMI* page : pages) {
    if (const int number = PageNumberOf(*page); number > 0) HmiReferenceRepair::RepairPage(program, number);
  }
}

}  // namespace qm
