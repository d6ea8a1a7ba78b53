// The relay's Modbus map: register and coil addresses of the remote operands.
#include "ModbusAddressMap.h"

#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace qm {

namespace {

// Indexed by mode - 1, so mode 4 takes the fourth entry, 61701.
constexpr std::array<int, ModbusAddressMap::kModes> kFunctionTexts = {61698, 61775, 61700, 61701, 61702, 61779};

/// How the parameter index enters a register address.
enum class Param { None, Index, HighWord };

/// A register area: base + stride x (n - 1) + the parameter's share.
struct RegisterArea {
  // The key that Find compares exactly, case included.
  std::string_view type;
  int base;
  int stride;
  Param param;
};

// Each stride equals the number of entries Parameters lists for the type, so the records of
// successive numbers lie back to back without overlapping. P number 2, parameter 3 is 0x1900 + 16
// + 3 = 0x1913. A change to one of the two lists needs the same change in the other.
constexpr std::array<RegisterArea, 12> kParameterAreas = {{
    {"T", 0x1200, 1, Param::None},   {"C", 0x1300, 2, Param::HighWord}, {"R", 0x1500, 3, Param::Index},
    {"G", 0x1800, 1, Param::None},   {"P", 0x1900, 16, Param::Index},   {"AS", 0x1A00, 3, Param::Index},
    {"MD", 0x1D00, 3, Param::Index}, {"PID", 0x2000, 6, Param::Index},  {"MX", 0x2100, 4, Param::Index},
    {"AR", 0x2500, 7, Param::Index}, {"DR", 0x2600, 1, Param::None},    {"AQ", 0x2700, 1, Param::None},
}};

// R has stride 0: its number drops out of the address, and every R shares the eleven registers
// 0x0B00 to 0x0B0A, picked by the parameter alone.
constexpr std::array<RegisterArea, 13> kCurrentAreas = {{
    {"T", 0x0800, 1, Param::None},  {"C", 0x0900, 2, Param::HighWord}, {"R", 0x0B00, 0, Param::Index},
    {"G", 0x0B10, 1, Param::None},  {"P", 0x0B20, 3, Param::Index},    {"AT", 0x0B30, 1, Param::None},
    {"AQ", 0x0B40, 1, Param::None}, {"AS", 0x0C00, 1, Param::None},    {"MD", 0x0D00, 1, Param::None},
    {"PID", 0x0E00, 1, Param::None}, {"MX", 0x0F00, 1, Param::None},   {"AR", 0x1000, 1, Param::None},
    {"DR", 0x1100, 1, Param::None},
}};

/// A run of bit-state registers of 16 states each: register `base` + i holds
/// the numbers from first + 16 i on, for `count` registers.
struct BitRun {
  int base;
  int first;
  int count;
};
/// The bit-state registers of a type: one or two runs (M and N go on at 64).
struct BitArea {
  // A type without a second run leaves `high` zeroed, and its count of 0 is what BitRegister and
  // DecodeAddress test for.
  std::string_view type;
  BitRun low;
  BitRun high;
};

// P and S name the same register, 0x0618. The way back therefore depends on the order of the type
// list: P stands before S there, so 0x0618 decodes as P. For M and N the low run has room for a
// 64th state, but number 64 is taken from the high run.
constexpr std::array<BitArea, 20> kBitAreas = {{
    {"R", {0x0600, 1, 2}, {}},        {"G", {0x0602, 1, 2}, {}},       {"T", {0x0604, 1, 2}, {}},
    {"C", {0x0606, 1, 2}, {}},        {"M", {0x0608, 1, 4}, {0x0640, 64, 4}},
    {"N", {0x060C, 1, 4}, {0x0644, 64, 4}},                            {"I", {0x0610, 1, 1}, {}},
    {"X", {0x0611, 1, 1}, {}},        {"Y", {0x0612, 1, 1}, {}},       {"Q", {0x0613, 1, 1}, {}},
    {"Z", {0x0614, 1, 1}, {}},        {"H", {0x0615, 1, 2}, {}},       {"L", {0x0617, 1, 1}, {}},
    {"P", {0x0618, 1, 1}, {}},        {"S", {0x0618, 1, 1}, {}},       {"W", {0x0619, 1, 4}, {}},
    {"B", {0x0620, 1, 32}, {}},       {"F", {0x0648, 1, 2}, {}},       {"J", {0x064A, 1, 4}, {}},
    {"K", {0x064E, 1, 4}, {}},
}};

/// Coils base + (n - first) for the numbers first..last; M and N have a second area.
struct CoilRun {
  // Unlike a BitRun, which counts registers, this holds an inclusive last number. Only
  // DecodeAddress looks at `last`; ComputeAddress does not limit the number by it.
  int base;
  int first;
  int last;
};
struct CoilArea {
  std::string_view type;
  CoilRun low;
  CoilRun high;
};

// An empty second area has first = 0, which marks it as absent. M 63 is coil 0x2B80 + 62 = 0x2BBE,
// while M 64 jumps to 0x2F20, since N's coils begin at 0x2BC0.
constexpr std::array<CoilArea, 19> kCoilAreas = {{
    {"R", {0x2B00, 1, 31}, {}}, {"G", {0x2B20, 1, 31}, {}}, {"T", {0x2B40, 1, 31}, {}},
    {"C", {0x2B60, 1, 31}, {}}, {"M", {0x2B80, 1, 63}, {0x2F20, 64, 127}},
    {"N", {0x2BC0, 1, 63}, {0x2F60, 64, 127}},              {"I", {0x2C00, 1, 12}, {}},
    {"X", {0x2C10, 1, 12}, {}}, {"Y", {0x2C20, 1, 12}, {}}, {"Q", {0x2C30, 1, 8}, {}},
    {"Z", {0x2C40, 1, 4}, {}},  {"H", {0x2C50, 1, 31}, {}}, {"L", {0x2C70, 1, 8}, {}},
    {"P", {0x2C80, 1, 2}, {}},  {"W", {0x2C90, 1, 63}, {}}, {"B", {0x2D00, 1, 501}, {}},
    {"F", {0x2F00, 1, 31}, {}}, {"J", {0x2FA0, 1, 63}, {}}, {"K", {0x2FE0, 1, 63}, {}},
}};

// The result points into one of the constant tables above, so it stays valid for the whole run;
// null means that the table does not name the type.
template <class Areas>
auto Find(const Areas& areas, std::string_view type) -> const typename Areas::value_type* {
  const auto it = std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a.type == type; });
  return it == areas.end() ? nullptr : &*it;
}

std::vector<std::string> Split(std::string_view words) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < words.size()) {
    // For the last word find gives npos, which min turns into the end of the text; `at` then lies
    // past the end and the loop stops. Words must be parted by exactly one space, as a second one
    // would yield an empty entry.
    const std::size_t end = std::min(words.find(' ', at), words.size());
    out.emplace_back(words.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

/// The bit and coil types: the common ones, then F J K for the QM3 family, then B for FBD.
std::vector<std::string> BitTypes(const ModbusProgramKind& program, bool withB, bool withS) {
  // The order counts twice: it is the order in which the types are offered and the order in which
  // DecodeAddress tries them.
  std::vector<std::string> types = Split(withS ? "R G T C M N I X Y Q Z H L P S W" : "R G T C M N I X Y Q Z H L P W");
  if (program.qm3) types.insert(types.end(), {"F", "J", "K"});
  if (withB && program.fbd) types.emplace_back("B");
  return types;
}

std::vector<std::string> Numbered(const char* word, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(word + std::to_string(i));
  return out;
}

// Expects n of at least 1, which ComputeAddress ensures. A negative p counts as 0 for indexed
// types, while for C any p other than 0 selects the second word: C number 3 with p = 1 among the
// current values is 0x0900 + 2 x 2 + 1 = 0x0905. There is no upper limit on p, so it must be a
// position in the type's Parameters list.
int RegisterAddress(const RegisterArea& area, int n, int p) {
  int share = 0;
  if (area.param == Param::Index) share = std::max(p, 0);
  if (area.param == Param::HighWord) share = p == 0 ? 0 : 1;
  return area.base + area.stride * (n - 1) + share;
}

int BitRegister(const BitArea& area, int n) {
  // The count is tested first because an empty high run has first = 0, which any number would
  // reach.
  const BitRun& run = area.high.count > 0 && n >= area.high.first ? area.high : area.low;
  // R 17 gives (17 - 1) / 16 = 1, register 0x0601. R 33 would give 2, already G's first register,
  // so the limit holds it at 0x0601.
  return run.base + std::min((n - run.first) / 16, run.count - 1);
}

}  // namespace

int ModbusAddressMap::FunctionTextId(int mode) noexcept {
  return mode >= 1 && mode <= kModes ? kFunctionTexts[static_cast<std::size_t>(mode - 1)] : 0;
}

std::vector<std::string> ModbusAddressMap::Types(int mode, int kind, const ModbusProgramKind& program) {
  // The coil address of S is not known from the relay's map: S is not offered as a coil.
  if (IsCoilMode(mode)) return BitTypes(program, true, false);
  // Only these two modes offer the full lists. The other register modes get just DR among the
  // current values, and no B among the bit states even for an FBD program.
  const bool reading = mode == 1 || mode == 6;
  switch (kind) {
    case kParameterValues: return Split("T C R G P AS MD PID MX AR DR AQ");
    case kCurrentValues: return reading ? Split("T C R G P AT AQ AS MD PID MX AR DR") : Split("DR");
    case kBitStates: return BitTypes(program, reading, true);
    default: return {};
  }
}

std::vector<std::string> ModbusAddressMap::Parameters(const std::string& type, int mode, int kind) {
  if (IsCoilMode(mode) || kind == kBitStates) return {};
  // Tested before the kind because C is split into the same two words in both register tables.
  if (type == "C") return {"mid+low byte", "00+high byte"};
  if (kind == kCurrentValues) {
    if (type == "P" || type == "PID") return Numbered("current value", 3);
    if (type == "R") {
      // The position in this list is the register offset: "hour" is entry 8 and so register
      // 0x0B08. Entries must not be reordered without regard to the relay's map.
      return {"year+month", "day+week", "hour+minute", "second+00", "year", "month",
              "day",        "week",     "hour",        "minute",    "second"};
    }
    return {"current value"};
  }
  if (type == "R" || type == "AS" || type == "MD") return Numbered("preset value", 3);
  if (type == "P") return Numbered("preset value", 16);
  if (type == "PID") return {"SV", "PV", "Ts", "Kp", "Ti", "Td"};
  if (type == "AR") return Numbered("preset value", 7);
  if (type == "MX") return {"V1", "V2", "V3", "V4"};
  return {"preset value"};
}

// The number has no upper check here; NumberRange gives the limit a caller has to apply first. The
// kind is ignored in the coil modes, and a kind outside the three known ones gives 0 just like an
// unknown type.
int ModbusAddressMap::ComputeAddress(const std::string& type, int n, int p, int mode, int kind) {
  // Number 0 would give the address before the type's area, in another type's.
  n = std::max(n, 1);
  if (IsCoilMode(mode)) {
    const CoilArea* area = Find(kCoilAreas, type);
    if (area == nullptr) return 0;
    // Q 3 has no high area and gives 0x2C30 + 3 - 1 = 0x2C32; M 70 lies in the high one and gives
    // 0x2F20 + 70 - 64 = 0x2F26.
    const CoilRun& run = area->high.first > 0 && n >= area->high.first ? area->high : area->low;
    return run.base + n - run.first;
  }
  if (kind == kBitStates) {
    const BitArea* area = Find(kBitAreas, type);
    return area != nullptr ? BitRegister(*area, n) : 0;
  }
  const RegisterArea* area = kind == kParameterValues ? Find(kParameterAreas, type)
                             : kind == kCurrentValues ? Find(kCurrentAreas, type)
                                                      : nullptr;
  return area != nullptr ? RegisterAddress(*area, n, p) : 0;
}

std::optional<ModbusAddressMap::Decoded> ModbusAddressMap::DecodeAddress(int address, int mode, int kind,
                                                                         const ModbusProgramKind& program) {
  const bool coils = IsCoilMode(mode);
  // Parameter and current values have no way back: only coils and bit states are decoded.
  if (!coils && kind != kBitStates) return std::nullopt;
  // Only types offered for this program are searched, so a B coil decodes for an FBD program and
  // gives none for a ladder one.
  for (const std::string& type : Types(mode, kind, program)) {
    if (coils) {
      const CoilArea* area = Find(kCoilAreas, type);
      if (area == nullptr) continue;
      for (const CoilRun* run : {&area->low, &area->high}) {
        // Without the test of `first`, a zeroed high area would span address 0 to 0 and claim
        // address 0 for the type.
        if (run->first > 0 && address >= run->base && address <= run->base + run->last - run->first) {
          return Decoded{type, run->first + address - run->base};
        }
      }
      continue;
    }
    const BitArea* area = Find(kBitAreas, type);
    if (area == nullptr) continue;
    for (const BitRun* run : {&area->low, &area->high}) {
      if (run->count > 0 && address >= run->base && address < run->base + run->count) {
        // A register holds 16 states, so only the first of them can be named: 0x0641 is one past
        // M's high base and gives 64 + 16 = 80.
        return Decoded{type, run->first + 16 * (address - run->base)};
      }
    }
  }
  return std::nullopt;
}

ModbusAddressMap::Range ModbusAddressMap::NumberRange(const std::string& type, int mode, int kind,
                                                      const ModbusProgramKind& program) {
  const bool states = IsCoilMode(mode) || kind == kBitStates;
  if (type == "R" || type == "G" || type == "T" || type == "C") {
    // The relay's coil areas hold 31 of each, its bit-state registers 32.
    if (states) return {std::min(program.fbd ? 250 : 31, IsCoilMode(mode) ? 31 : 32)};
    return {program.fbd ? 250 : 31};
  }
  if (type == "AS" || type == "MD" || type == "MX") return {program.fbd ? 250 : 31};
  if (type == "AR" || type == "PID") return {program.fbd ? 30 : 15};
  if (type == "DR") return {240};
  if (type == "AQ" || type == "Z") return {4};
  if (type == "F" || type == "H") return {31};
  if (type == "I" || type == "X" || type == "Y") return {12};
  if (type == "J" || type == "K") return {63};
  if (type == "L" || type == "Q") return {8};
  // The limit of 63 keeps M and N inside their first run; 127 is the last number of the second.
  if (type == "M" || type == "N") return {program.standardCapacity ? 63 : 127};
  if (type == "P") return {2};
  if (type == "S") return {1};
  if (type == "W") return {64};
  if (type == "B") return {500, true};
  return {};  // AT: no range test
}

std::string ModbusAddressMap::AddressLine(int mode, bool fromDr, int addressDr) {
  // Widened before the addition below, so that a + 1 cannot overflow an int.
  const long long a = addressDr;
  if (fromDr) {
    switch (mode) {
      // These modes name two consecutive DRs, for example 10 and 11, where modes 2 and 5 name a
      // single one.
      case 1: case 3: case 6: return FormatMessageText(LoadString(61758), {a, a + 1});
      case 2: return FormatMessageText(LoadString(61760), {a});
      case 4: return FormatMessageText(LoadString(61765), {a, a + 1});
      case 5: return FormatMessageText(LoadString(61767), {a});
      default: return {};
    }
  }
  switch (mode) {
    case 1: case 6: return LoadString(61756);
    case 4: return LoadString(61763);
    case 3: return LoadString(61775);
    // Modes 2 and 5 with a fixed address land here too and get an empty line.
    default: return {};
  }
}

std::string ModbusAddressMap::DataLine(int mode, bool fromDr, int dataDr) {
  int id = 0;
  switch (mode) {
    case 1: case 6: id = fromDr ? 61759 : 61769; break;
    case 2: id = 61761; break;
    case 3: id = fromDr ? 61764 : 61761; break;
    case 4: id = fromDr ? 61766 : 61770; break;
    case 5: id = fromDr ? 61768 : 61771; break;
    // An unknown mode yields one space here, whereas AddressLine yields an empty text.
    default: return " ";
  }
  // The DR number is passed even when fromDr is false, so the texts for both cases are formatted
  // with it.
  return FormatMessageText(LoadString(id), {static_cast<long long>(dataDr)});
}

}  // namespace qm
