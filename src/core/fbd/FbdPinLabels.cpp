/*
 * Chooses the words shown at a block's pins from its type code, its mode and the pin number, which
 * counts from 1. InputLabel decides by type and passes the types whose labels vary with the mode
 * to a helper; LabelMode reads that mode from the block. Words are built from a string-table
 * entry, a literal suffix or both.
 */
#include "FbdPinLabels.h"

#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>

#include <array>
#include <initializer_list>
#include <string_view>

namespace qm {
namespace {

// String numbers of the label words.
constexpr int kSet = 61466;
constexpr int kReset = 61467;
constexpr int kEn = 61468;
constexpr int kPre = 61469;
constexpr int kSw = 61470;
constexpr int kClk = 61471;
constexpr int kCnt = 61472;
constexpr int kRes = 61473;
constexpr int kUp = 61474;
constexpr int kLow = 61475;
constexpr int kDir = 61476;
constexpr int kTrig = 61477;
// First of six consecutive entries, 61478 to 61483, that InputLabel reaches by adding the pin
// offset.
constexpr int kPinLabelsTargetValue = 61478;
constexpr int kSel = 61484;
constexpr int kSt = 61485;
constexpr int kPinLabelsLevel = 61486;
constexpr int kPinLabelsMaxL = 61487;
constexpr int kPinLabelsStSp = 61488;
constexpr int kPinLabelsRate = 61489;
constexpr int kPinLabelsGain = 61490;
constexpr int kPinLabelsOffset = 61491;
constexpr int kPau = 62491;

/// One word of a label: a string number (0: none) and a literal suffix.
struct Word {
  int id = 0;
  // Only a view, so it has to point at text that outlives the word, as the literals here do.
  std::string_view suffix;
};

std::string Say(Word w) { return (w.id != 0 ? LoadString(w.id) : std::string()) + std::string(w.suffix); }

/// Word n (1-based) of a list; empty past its end.
std::string Pick(std::initializer_list<Word> words, int n) {
  // Only the chosen word is looked up in the string table; the rest of the list costs no load.
  if (n < 1 || n > static_cast<int>(words.size())) return {};
  return Say(*(words.begin() + (n - 1)));
}

// Pin 2 is a preset in modes 0, 4 and 7 and "Pre1" in mode 6, otherwise the reset. Mode 8
// therefore reads En, Res, Pau, Pre.
std::string TimerInput(int mode, int n) {
  switch (n) {
    case 1: return Say({mode == 6 ? kTrig : kEn, {}});
    case 2:
      if (mode == 0 || mode == 4 || mode == 7) return Say({kPre, {}});
      return mode == 6 ? Say({kPre, "1"}) : Say({kRes, {}});
    case 3:
      if (mode == 6) return Say({kPre, "2"});
      return Say({mode == 8 ? kPau : kPre, {}});
    // Unlike Pick, this gives the preset word for any other number, not an empty text.
    default: return Say({kPre, {}});
  }
}

std::string CounterInput(int mode, int n) {
  switch (mode) {
    case 6: return Pick({{kCnt, {}}, {kEn, {}}, {kRes, {}}, {kPre, {}}}, n);
    case 7:
      if (n >= 1 && n <= 4) return Pick({{kCnt, {}}, {kEn, {}}, {0, "T"}, {kUp, {}}}, n);
      // Reached by pin 5, and by any other number outside 1 to 4.
      return Say({kLow, {}});
    // Pins 2 to 4 get a single space, which a caller can tell from the empty text of a pin beyond
    // them.
    case 8: return n == 1 ? Say({kEn, {}}) : std::string(n >= 2 && n <= 4 ? " " : "");
    case 9: return n == 1 ? Say({kEn, {}}) : Say({n == 2 ? kRes : kPre, {}});
    default: return Pick({{kCnt, {}}, {kDir, {}}, {kRes, {}}, {kPre, {}}}, n);
  }
}

std::string CompareInput(int mode, int n) {
  // Pin 3 is settled before the list; the list's own third entry keeps the preset at position 4.
  if (n == 3) return (mode == 3 || mode == 4 || mode == 6 || mode == 7) ? Say({kPre, {}}) : Say({0, "Ay"});
  return Pick({{kEn, {}}, {0, "Ax"}, {0, "Ay"}, {kPre, {}}}, n);
}

// Mode 1 names ten inputs, the others nine. Pin 4 is level 1 in mode 1 but level 0 elsewhere.
std::string ArInput(int mode, int n) {
  if (mode == 1) {
    return Pick({{kEn, {}}, {kSel, {}}, {kSt, {}}, {kPinLabelsLevel, "1"}, {kPinLabelsLevel, "2"}, {kPinLabelsMaxL, {}}, {kPinLabelsStSp, {}},
                 {kPinLabelsRate, {}}, {kPinLabelsGain, {}}, {kPinLabelsOffset, {}}},
                n);
  }
  return Pick({{kEn, {}}, {kSel, "1"}, {kSel, "2"}, {kPinLabelsLevel, "0"}, {kPinLabelsLevel, "1"}, {kPinLabelsLevel, "2"}, {kPinLabelsLevel, "3"},
               {kPinLabelsMaxL, {}}, {0, "Ta"}},
              n);
}

}  // namespace

std::string FbdPinLabels::InputLabel(int type, int mode, int n) {
  switch (type) {
    case 5: case 7: case 8: case 9: case 16: case 18: case 19: case 38: case 63: case 58:
    case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31:
      return std::to_string(n);
    case 17: return Say({n == 1 ? kSet : kReset, {}});
    case 39: return Say({n == 1 ? kEn : kPre, {}});
    case 59: return n == 1 ? Say({kEn, {}}) : (n == 2 || n == 3) ? Say({kPre, {}}) : std::string();
    case 10: case 13: case 22: case 57: case 61: case 64: case 65: return Say({kEn, {}});
    case 11: return Pick({{kEn, {}}, {kSw, "1"}, {kSw, "2"}, {kSw, "3"}}, n);
    case 12: return Pick({{kEn, {}}, {kClk, {}}}, n);
    case 20: return TimerInput(mode, n);
    case 21: return CounterInput(mode, n);
    case 23: return CompareInput(mode, n);
    case 50: case 51: return Pick({{kEn, {}}, {0, "V1"}, {0, "V2"}, {0, "V3"}}, n);
    case 52:
      if (n == 1) return Say({kEn, {}});
      // Pin 2 gives 61478 and pin 7 gives 61483; pin 8 would run into the word for Sel, hence the
      // limit.
      return n >= 2 && n <= 7 ? Say({kPinLabelsTargetValue + (n - 2), {}}) : std::string();
    case 53: return Pick({{kEn, {}}, {0, "S1"}, {0, "S2"}, {0, "V1"}, {0, "V2"}, {0, "V3"}, {0, "V4"}}, n);
    case 54: return ArInput(mode, n);
    case 66: return Pick({{kEn, {}}, {0, "Source"}, {0, "Min1"}, {0, "Max1"}, {0, "Min2"}, {0, "Max2"}}, n);
    default: return {};
  }
}

// No value means the pin has no special label, whereas InputLabel reports that with an empty
// string.
std::optional<std::string> FbdPinLabels::OutputLabel(int type, int mode, int n) {
  if (type != 20 || mode != 6) return std::nullopt;
  if (n == 1) return std::string("On Time");
  if (n == 2) return std::string("Off Time");
  return std::nullopt;
}

// Blocks of other classes give 0, which does no harm because InputLabel uses the mode only for
// types 20, 21, 23 and 54.
int FbdPinLabels::LabelMode(const CItemBase& block) noexcept {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return t->m_nMode;
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return c->m_nMode;
  if (const auto* g = dynamic_cast<const CAnalogCompare*>(&block)) return g->m_nMode;
  if (const auto* r = dynamic_cast<const CAR*>(&block)) return r->m_nMode;
  return 0;
}

}  // namespace qm
