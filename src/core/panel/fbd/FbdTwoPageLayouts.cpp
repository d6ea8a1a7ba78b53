// The two-page parameter screens of the PID, MX, AR and CV blocks.

#include "FbdParamLayout.h"

#include <core/model/CAR.h>
#include <core/model/CCV.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/panel/FormatFixedPoint.h>

namespace qm {

namespace {

using namespace ParamModes;

constexpr int kTwoPageEq = kParamEquals;
constexpr int kIndex1 = 295;  // the index marks after a label: 1..4
constexpr int kIndex2 = 296;
constexpr int kIndex3 = 297;
constexpr int kIndex4 = 298;
constexpr int kValueEnd = 9;  // a "%.5d" value ends in column 9
constexpr int kTimeEnd = 10;  // a time with decimals ends in column 10
constexpr int kOptionColumn = 15;  // a one-digit setting: row 1, column 15 (cell 31)

template <class C, auto M>
std::string Five(const ParamScreenInput& in) {
  return ParamPrinted("%.5d", BlockOf<C>(in).*M);
}

template <class C, auto M>
std::string OneDigit(const ParamScreenInput& in) {
  return ParamPrinted("%d", BlockOf<C>(in).*M);
}

/// A field of whole units shown with decimals: the stored count divided in floating point.
template <class C, auto M, int Divisor, int IntDigits, int Decimals>
std::string Scaled(const ParamScreenInput& in) {
  const float quotient = static_cast<float>(BlockOf<C>(in).*M) / static_cast<float>(Divisor);
  return FormatFixedPoint(quotient, IntDigits, Decimals);
}


/// The source field of the settings: columns 5 to 10 of a row.
constexpr ParamSource Field(int pin, int row) noexcept { return Source(pin, row, 5, 6); }

// --- PID -----------------------------------------------------------------------------

constexpr std::array kPidItems{
    Codes(1, 1, {'S', 'P', kTwoPageEq}).OnPage(1),
    RightText(1, kValueEnd, &Five<CPID, &CPID::m_nSV>).OnPage(1),
    Codes(2, 1, {'P', 'V', kTwoPageEq}).OnPage(1),
    RightText(2, kValueEnd, &Five<CPID, &CPID::m_nPV>).OnPage(1),
    Codes(3, 1, {'T', 's', kTwoPageEq}).OnPage(1),
    RightText(3, kTimeEnd, &Scaled<CPID, &CPID::m_nTs, 100, 3, 2>).OnPage(1),
    LeftText(3, 11, &SecondsUnit).OnPage(1),
    RightText(0, kValueEnd, &Five<CPID, &CPID::m_nCurValue>).OnPage(1).Live(),
    Codes(1, 1, {'K', 'p', kTwoPageEq}).OnPage(2),
    RightText(1, kValueEnd, &Five<CPID, &CPID::m_nKp>).OnPage(2),
    Codes(2, 1, {'T', 'i', kTwoPageEq}).OnPage(2),
    RightText(2, kTimeEnd, &Scaled<CPID, &CPID::m_nTi, 10, 4, 1>).OnPage(2),
    LeftText(2, 11, &SecondsUnit).OnPage(2),
    Codes(3, 1, {'T', 'd', kTwoPageEq}).OnPage(2),
    // Td in hundredths of a second, as Ts and as the ladder panel show it.
    RightText(3, kTimeEnd, &Scaled<CPID, &CPID::m_nTd, 100, 3, 2>).OnPage(2),
    LeftText(3, 11, &SecondsUnit).OnPage(2),
};
constexpr std::array kPidSources{
    Field(2, 1).OnPage(1), Field(3, 2).OnPage(1), Field(4, 3).OnPage(1),
    Field(5, 1).OnPage(2), Field(6, 2).OnPage(2), Field(7, 3).OnPage(2),
};

// --- MX ------------------------------------------------------------------------------

constexpr std::array kMxItems{
    Codes(1, 1, {'V', kIndex1, kTwoPageEq}).OnPage(1),
    RightText(1, kValueEnd, &Five<CMX, &CMX::m_nV0>).OnPage(1),
    Codes(2, 1, {'V', kIndex2, kTwoPageEq}).OnPage(1),
    RightText(2, kValueEnd, &Five<CMX, &CMX::m_nV1>).OnPage(1),
    RightText(0, kValueEnd, &Five<CMX, &CMX::m_nCurValue>).OnPage(1).Live(),
    Codes(1, 1, {'V', kIndex3, kTwoPageEq}).OnPage(2),
    RightText(1, kValueEnd, &Five<CMX, &CMX::m_nV2>).OnPage(2),
    Codes(2, 1, {'V', kIndex4, kTwoPageEq}).OnPage(2),
    RightText(2, kValueEnd, &Five<CMX, &CMX::m_nV3>).OnPage(2),
};
constexpr std::array kMxSources{
    Field(4, 1).OnPage(1),
    Field(5, 2).OnPage(1).C4First(),
    Field(6, 1).OnPage(2).C4First(),
    Field(7, 2).OnPage(2).C4First(),
};

// --- AR ------------------------------------------------------------------------------

/// Mode 1 has its own rows; every other mode is laid out as mode 2, as the
/// panel's entry reads the fields back.
int ArRows(const CItemBase& block) { return static_cast<const CAR&>(block).m_nMode == 1 ? 1 : 2; }

constexpr std::uint32_t kAr1 = Only({1});
constexpr std::uint32_t kAr2 = Only({2});

constexpr std::array kArItems{
    Codes(1, 1, {'L', kIndex2, kTwoPageEq}).OnPage(1).In(kAr1),
    Codes(2, 1, {'L', kIndex3, kTwoPageEq}).OnPage(1).In(kAr1),
    Codes(3, 1, {'M', 'L', kTwoPageEq}).OnPage(1).In(kAr1),
    Codes(1, 1, {'L', kIndex1, kTwoPageEq}).OnPage(1).In(kAr2),
    Codes(2, 1, {'L', kIndex2, kTwoPageEq}).OnPage(1).In(kAr2),
    Codes(3, 1, {'L', kIndex3, kTwoPageEq}).OnPage(1).In(kAr2),
    RightText(1, kValueEnd, &Five<CAR, &CAR::m_nLevel1>).OnPage(1),
    RightText(2, kValueEnd, &Five<CAR, &CAR::m_nLevel2>).OnPage(1),
    RightText(3, kValueEnd, &Five<CAR, &CAR::m_nMaxL>).OnPage(1),
    // The one-digit setting the keys reach past the first level's last digit and OK stores.
    RightText(1, kOptionColumn, &OneDigit<CAR, &CAR::m_nDecimals>).OnPage(1),
    RightText(0, kValueEnd, &Five<CAR, &CAR::m_nCurValue>).OnPage(1).Live(),
    // Mode 1's second page starts in row 0, over the block's name.
    Codes(0, 0, {' ', 'S', ' ', kTwoPageEq}).OnPage(2).In(kAr1),
    RightText(0, kValueEnd, &Five<CAR, &CAR::m_nStSp>).OnPage(2).In(kAr1),
    Codes(1, 1, {'R', ' ', kTwoPageEq}).OnPage(2).In(kAr1),
    RightText(1, kValueEnd, &Five<CAR, &CAR::m_nRate>).OnPage(2).In(kAr1),
    Codes(2, 1, {'A', ' ', kTwoPageEq}).OnPage(2).In(kAr1),
    RightText(2, kValueEnd, &Scaled<CAR, &CAR::m_fGain, 1, 2, 2>).OnPage(2).In(kAr1),
    Codes(3, 1, {'B', ' ', kTwoPageEq}).OnPage(2).In(kAr1),
    RightText(3, kValueEnd, &Five<CAR, &CAR::m_nOffset>).OnPage(2).In(kAr1),
    Codes(1, 1, {'L', kIndex4, kTwoPageEq}).OnPage(2).In(kAr2),
    RightText(1, kValueEnd, &Five<CAR, &CAR::m_nStSp>).OnPage(2).In(kAr2),
    Codes(2, 1, {'M', 'L', kTwoPageEq}).OnPage(2).In(kAr2),
    RightText(2, kValueEnd, &Five<CAR, &CAR::m_nRate>).OnPage(2).In(kAr2),
    Codes(3, 1, {'T', 'a', kTwoPageEq}).OnPage(2).In(kAr2),
    RightText(3, kTimeEnd, &Scaled<CAR, &CAR::m_fGain, 1, 4, 1>).OnPage(2).In(kAr2),
};

/// Mode 2's "Ta": the operand from column 5, the field up to column 11, then
/// columns 5 and 9 blank and the cursor on row 3, column 8.
constexpr ParamSource kArTaSource{9, 3, 5, 6, 11, kAr2, 2, -1, {5, 9}, 56};

constexpr std::array kArSources{
    Field(4, 1).OnPage(1), Field(5, 2).OnPage(1), Field(6, 3).OnPage(1),
    Field(7, 0).OnPage(2).In(kAr1), Field(8, 1).OnPage(2).In(kAr1),
    Field(9, 2).OnPage(2).In(kAr1), Field(10, 3).OnPage(2).In(kAr1),
    Field(7, 1).OnPage(2).In(kAr2), Field(8, 2).OnPage(2).In(kAr2),
    kArTaSource,
};

// --- CV ------------------------------------------------------------------------------

constexpr int CvPin(std::size_t setting) noexcept { return kCvSettingPins[setting].pin; }

constexpr std::array kCvItems{
    Codes(1, 1, {'S', kIndex1, kTwoPageEq}).OnPage(1),
    RightText(1, kValueEnd, &Five<CCV, &CCV::m_nSource>).OnPage(1),
    Codes(2, 1, {'V', kIndex1, kTwoPageEq}).OnPage(1),
    RightText(2, kValueEnd, &Five<CCV, &CCV::m_nMin1>).OnPage(1),
    Codes(3, 1, {'V', kIndex2, kTwoPageEq}).OnPage(1),
    RightText(3, kValueEnd, &Five<CCV, &CCV::m_nMax1>).OnPage(1),
    RightText(0, kValueEnd, &Five<CCV, &CCV::m_nCurValue>).OnPage(1).Live(),
    Codes(1, 1, {'V', kIndex3, kTwoPageEq}).OnPage(2),
    RightText(1, kValueEnd, &Five<CCV, &CCV::m_nMin2>).OnPage(2),
    Codes(2, 1, {'V', kIndex4, kTwoPageEq}).OnPage(2),
    RightText(2, kValueEnd, &Five<CCV, &CCV::m_nMax2>).OnPage(2),
};
constexpr std::array kCvSources{
    Field(CvPin(0), 1).OnPage(1),
    Field(CvPin(1), 2).OnPage(1).C4First(),
    Field(CvPin(2), 3).OnPage(1).C4First(),
    Field(CvPin(3), 1).OnPage(2).C4First(),
    Field(CvPin(4), 2).OnPage(2).C4First(),
};

const std::array kLayouts{
    ParamLayout{CPID::kType, "PI", &MemberNumber<CPID, &CPID::m_nNumber>, kAll, nullptr, true, kPidItems, kPidSources},
    ParamLayout{CMX::kType, "MX", &MemberNumber<CMX, &CMX::m_nNumber>, kAll, nullptr, true, kMxItems, kMxSources},
    ParamLayout{CAR::kType, "AR", &MemberNumber<CAR, &CAR::m_nNumber>, kAll, &ArRows, true, kArItems, kArSources},
    ParamLayout{CCV::kType, "CV", &MemberNumber<CCV, &CCV::m_nNumber>, kAll, nullptr, true, kCvItems, kCvSources},
};

}  // namespace

std::span<const ParamLayout> FbdTwoPageLayouts() noexcept { return kLayouts; }

}  // namespace qm
