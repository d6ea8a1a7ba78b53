/*
 * Turns a numeric block type code into the class that implements it, through one constant table of
 * captions, operand prefixes, pin counts and factory pointers. Rows stand in ascending code order
 * because the lookup is a binary search, and a static_assert stops the build when a row is out of
 * order. The codes have gaps (34, 35, 40 to 49, 55 and 56), so a code is not an index into the
 * table. Creating a block looks up its row first and then calls that row's factory pointer; the
 * caller owns the result.
 */
#include "FbdBlockTypes.h"

#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAnd.h>
#include <core/model/CAndEdge.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CDdif.h>
#include <core/model/CDif.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CHMI.h>
#include <core/model/CHSInput.h>
#include <core/model/CHighInput.h>
#include <core/model/CInput.h>
#include <core/model/CJINPUT.h>
#include <core/model/CKOutput.h>
#include <core/model/CLG.h>
#include <core/model/CLink.h>
#include <core/model/CLowInput.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMV.h>
#include <core/model/CMX.h>
#include <core/model/CMarker.h>
#include <core/model/CNAQ.h>
#include <core/model/CNAinput.h>
#include <core/model/CNAnd.h>
#include <core/model/CNAndEdge.h>
#include <core/model/CNMarker.h>
#include <core/model/CNOR.h>
#include <core/model/CNOT.h>
#include <core/model/COR.h>
#include <core/model/COutput.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CPulse.h>
#include <core/model/CRSTrigger.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CTimer.h>
#include <core/model/CV.h>
#include <core/model/CX.h>
#include <core/model/CXOR.h>
#include <core/model/CYOut.h>
#include <core/model/CZ.h>

#include <algorithm>
#include <array>

namespace qm {
namespace {

// Gives each class a function of one common signature, so that a constexpr row can hold its
// address where it could not hold a type. The block comes back as its base class, in the state its
// default constructor left; the code and pin count are set by the caller.
template <class T>
std::unique_ptr<CItemBase> Make() {
  return std::make_unique<T>();
}

// clang-format off
constexpr std::array kTypes = std::to_array<FbdBlockType>({
  {2, "CInput", "Input", "I", 1, 1, &Make<CInput>},
  {3, "CAinput", "Analog Input", "Ai", 1, 1, &Make<CAinput>},
  {4, "CHSInput", "1KHz Input", "HS-I", 1, 1, &Make<CHSInput>},
  {5, "COutput", "Output", "Q", 2, 2, &Make<COutput>},
  {6, "CX", "X Input", "X", 1, 1, &Make<CX>},
  {7, "CYOut", "Y Output", "Y", 2, 2, &Make<CYOut>},
  {8, "CMarker", "Marker", "M", 2, 2, &Make<CMarker>},
  {9, "CNMarker", "N marker", "N", 2, 2, &Make<CNMarker>},
  {10, "CHMI", "HMI", "H", 1, 1, &Make<CHMI>},
  {11, "CPWM", "PWM", "P", 4, 4, &Make<CPWM>},
  {12, "CShift", "Shift", "S", 2, 2, &Make<CShift>},
  {13, "CLink", "Link", "L", 1, 1, &Make<CLink>},
  {14, "CHighInput", "High", "High", 1, 1, &Make<CHighInput>},
  {15, "CLowInput", "Low", "Low", 1, 1, &Make<CLowInput>},
  {16, "CPulse", "Pulse", "B", 2, 2, &Make<CPulse>},
  {17, "CRSTrigger", "RS Trigger", "B", 3, 3, &Make<CRSTrigger>},
  {18, "CDif", "D", "B", 2, 2, &Make<CDif>},
  {19, "CDdif", "d", "B", 2, 2, &Make<CDdif>},
  {20, "CTimer", "Timer", "B", 2, 2, &Make<CTimer>},
  {21, "CCounter", "Counter", "B", 4, 4, &Make<CCounter>},
  {22, "CRTC", "RTC", "B", 2, 2, &Make<CRTC>},
  {23, "CAnalogCompare", "Analog", "B", 4, 4, &Make<CAnalogCompare>},
  {24, "CAnd", "AND", "B", 4, 4, &Make<CAnd>},
  {25, "CAndEdge", "AND(Edge)", "B", 4, 4, &Make<CAndEdge>},
  {26, "CNAnd", "NAND", "B", 4, 4, &Make<CNAnd>},
  {27, "CNAndEdge", "NAND(Edge)", "B", 4, 4, &Make<CNAndEdge>},
  {28, "COR", "OR", "B", 4, 4, &Make<COR>},
  {29, "CNOR", "NOR", "B", 4, 4, &Make<CNOR>},
  {30, "CXOR", "XOR", "B", 3, 3, &Make<CXOR>},
  {31, "CNOT", "NOT", "B", 2, 2, &Make<CNOT>},
  {32, "CZ", "Z Input", "Z", 1, 1, &Make<CZ>},
  {33, "CV", "V Input", "V", 1, 1, &Make<CV>},
  {36, "CSplitBlock", "", "B", 1, 0, &Make<CSplitBlock>},
  {37, "CAT", "AT Input", "AT", 1, 1, &Make<CAT>},
  {38, "CAQ", "AQ Output", "AQ", 2, 2, &Make<CAQ>},
  {39, "CDR", "DR", "B", 4, 4, &Make<CDR>},
  {50, "CAS", "AS", "B", 6, 6, &Make<CAS>},
  {51, "CMD", "MD", "B", 6, 6, &Make<CMD>},
  {52, "CPID", "PID", "B", 9, 9, &Make<CPID>},
  {53, "CMX", "MX", "B", 9, 9, &Make<CMX>},
  {54, "CAR", "AR", "B", 12, 12, &Make<CAR>},
  {57, "CMU", "MU", "B", 2, 0, &Make<CMU>},
  {58, "CBL", "BL", "B", 5, 0, &Make<CBL>},
  {59, "CFilterBlock", "Filter", "B", 5, 0, &Make<CFilterBlock>},
  {60, "CJINPUT", "J Input", "J", 1, 0, &Make<CJINPUT>},
  {61, "CKOutput", "K Output", "K", 1, 1, &Make<CKOutput>},
  {62, "CNAinput", "Net Analog Input", "NI", 1, 0, &Make<CNAinput>},
  {63, "CNAQ", "Network AQ Output", "NQ", 1, 0, &Make<CNAQ>},
  {64, "CLG", "Log", "LG", 1, 1, &Make<CLG>},
  {65, "CMV", "Move", "MV", 1, 1, &Make<CMV>},
  {66, "CCV", "CV", "B", 8, 7, &Make<CCV>},
});
// clang-format on

static_assert(std::is_sorted(kTypes.begin(), kTypes.end(),
                             [](const FbdBlockType& a, const FbdBlockType& b) { return a.code < b.code; }));

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and walks the rows
// by rising code.
std::span<const FbdBlockType> FbdBlockTypes::All() noexcept { return kTypes; }

// The result points into the static table, so callers may keep it and must not free it. Codes have
// to stay unique: the order check lets equal neighbours pass, and the search would stop at the
// first of them.
const FbdBlockType* FbdBlockTypes::Find(int code) noexcept {
  const auto it = std::lower_bound(kTypes.begin(), kTypes.end(), code,
                                   [](const FbdBlockType& row, int c) { return row.code < c; });
  // Stopping at a row is not yet a match: code 34 stops at the row of 36, and 67 runs to the end.
  // The end is tested first because it must not be dereferenced.
  return (it != kTypes.end() && it->code == code) ? &*it : nullptr;
}

// An unknown code gives a null pointer, so the result has to be tested before use.
std::unique_ptr<CItemBase> FbdBlockTypes::CreateForEditor(int code) {
  const FbdBlockType* row = Find(code);
  if (row == nullptr) return nullptr;
  std::unique_ptr<CItemBase> block = row->make();
  // The factory function is not told the code, so it is set here; the cost table and the body
  // reader choose by this word.
  block->m_nType = code;
  // This is the editor's count, not panelPins: code 57 gets 2 here although its panel count is 0.
  block->m_nPinCount = row->pins;
  return block;
}

// This list stands apart from the table, so a new type without an output needs its code added here
// as well. A code outside the table also answers false, which therefore does not prove that the
// type exists.
bool FbdBlockTypes::IsSinkType(int code) noexcept {
  switch (code) {
  case 10: case 11: case 12: case 13: case 61: case 63: case 64: case 65:
    return true;
  default:
    return false;
  }
}

}  // namespace qm
