#include "FbdProgramBody.h"

#include "CAQ.h"
#include "CAR.h"
#include "CAS.h"
#include "CAT.h"
#include "CAinput.h"
#include "CAnalogCompare.h"
#include "CBL.h"
#include "CCV.h"
#include "CCounter.h"
#include "CDR.h"
#include "CFBDProgram.h"
#include "CFilterBlock.h"
#include "CHMI.h"
#include "CHSInput.h"
#include "CLG.h"
#include "CLink.h"
#include "CMD.h"
#include "CMU.h"
#include "CMV.h"
#include "CMX.h"
#include "CNAQ.h"
#include "CNAinput.h"
#include "CPID.h"
#include "CPWM.h"
#include "CRTC.h"
#include "CShift.h"
#include "CSplitBlock.h"
#include "CTimer.h"
#include "CV.h"
#include "FbdBlockTypes.h"
#include "NetAddresses.h"
#include "ProgramBodyIo.h"

#include <core/model/LcdGlyphs.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr int kNotFbdFileText = 65140;

using namespace body;

/// Version gates, in hundredths.
constexpr int kTitlesFrom = 150;     ///< titles, backlight, analog 5-8 above it
constexpr int kDiagramFrom = 250;    ///< nothing but the header items up to it
constexpr int kAyPresetsFrom = 300;  ///< comparator Ax/Ay presets above it
constexpr int kPwmTypesFrom = 310;   ///< PWM mode, output, number and types above it
constexpr int kHmi64From = 320;      ///< 64 HMI cells above it, else 48
constexpr int kExtSettingsFrom = 330;
constexpr int kRampModeDavFrom = 340;
constexpr int kRampModeFrom = 350;
constexpr int kEmailFlagFrom = 370;
constexpr int kNetRoleFrom = 371;
constexpr int kMailServerFrom = 372;

constexpr int kHmiCells = 64;
constexpr int kHmiOldCells = 48;
constexpr int kHmiRowBytes = 16;
constexpr std::size_t kMaxHeaderBytes = 64;

/// Smallest records of the four sections: each bounds its count by the bytes left.
constexpr std::size_t kMinNoteBytes = 8 + 1 + 16 + 4 * 3 + 4;
constexpr std::size_t kMinBlockBytes = 4 * 3 + 4 + 8 + 1 + 1;
constexpr std::size_t kMinWireBytes = 1 + 4 + 1 + 4 + 4 * 8;
constexpr std::size_t kMinPinBytes = 4 + 1 + 1 + 1 + 4 + 4 + 8 + 4 + 4;

struct Context {
  int version = FbdProgramBody::kCurrentVersion;
  bool bDavHeader = false;
  /// The generation word of item 17 as stored; -1 when the body has none.
  int nStoredGeneration = -1;
};

/// Page units beyond which no diagram reaches (8 x 8 pages are 8720 x 5440).
constexpr int kFarthestPosition = 1 << 20;

/// A position read beyond every diagram is held at its edge, so that the
/// routing and painting arithmetic stay inside the int range.
template <class Io>
void Pt(Io& io, Point& p) {
  io.i32(p.x);
  io.i32(p.y);
  if constexpr (Io::kReading) {
    p.x = std::clamp(p.x, -kFarthestPosition, kFarthestPosition);
    p.y = std::clamp(p.y, -kFarthestPosition, kFarthestPosition);
  }
}

/// A zoom that is not finite or not positive reads as 1.
template <class Io>
void Zoom(Io& io, float& zoom) {
  io.f32(zoom);
  if constexpr (Io::kReading) {
    if (!std::isfinite(zoom) || zoom <= 0.0f) zoom = 1.0f;
  }
}

template <class Io>
void Ints(Io& io, std::initializer_list<int*> fields) {
  for (int* f : fields) io.i32(*f);
}

template <class Io, std::size_t N>
void IntArray(Io& io, std::array<int, N>& values, std::size_t count = N) {
  for (std::size_t i = 0; i < count; ++i) io.i32(values[i]);
}

/// A section: its int32 count and each record. The reader bounds the count by
/// the bytes left and appends each record to the (emptied) list.
template <class T, class Seq, class Fields, class Append>
void WriteSection(WriteIo& io, Seq& items, Fields fields, Append) {
  int count = static_cast<int>(items.size());
  io.i32(count);
  for (auto& item : items) fields(item);
}

template <class T, class Seq, class Fields, class Append>
void ReadSection(ReadIo& io, Seq&, Fields fields, Append append, std::size_t minBytes,
                 std::string_view what) {
  Archive::Reader& ar = io.archive();
  const std::int32_t count = ar.readInt32();
  if (!ar.ok()) return;
  if (count < 0 || static_cast<std::size_t>(count) > ar.remaining() / minBytes) {
    ar.fail(std::string(what) + " count " + std::to_string(count) + " beyond the bytes left");
    return;
  }
  for (std::int32_t i = 0; i < count && ar.ok(); ++i) {
    T item{};
    fields(item);
    if (ar.ok()) append(std::move(item));
  }
}

template <class T, class Io, class Seq, class Fields, class Append>
void Section(Io& io, Seq& items, Fields fields, Append append, std::size_t minBytes, std::string_view what) {
  if constexpr (Io::kReading) {
    ReadSection<T>(io, items, fields, append, minBytes, what);
  } else {
    (void)minBytes;
    (void)what;
    WriteSection<T>(io, items, fields, append);
  }
}

template <class Io>
void NoteFields(Io& io, CFBDNote& n) {
  Pt(io, n.m_ptPos);
  io.text(n.m_strText);
  Ints(io, {&n.m_rcText.left, &n.m_rcText.top, &n.m_rcText.right, &n.m_rcText.bottom, &n.m_nReserved4,
            &n.m_nReserved3, &n.m_nPage});
  Zoom(io, n.m_fZoom);
}

template <class Io>
void WireFields(Io& io, CWire& w) {
  io.text(w.m_strTarget);
  io.i32(w.m_nTargetPinId);
  io.text(w.m_strSource);
  io.i32(w.m_nSourcePinId);
  // Exactly four points: a wire the writer could not route is padded.
  w.m_aPath.resize(4);
  for (Point& p : w.m_aPath) Pt(io, p);
}

template <class Io>
void PinFields(Io& io, CPinRecord& p) {
  io.i32(p.m_bOutput);
  io.text(p.m_strOwner);
  io.text(p.m_strPinNo);
  io.text(p.m_strSource);
  Ints(io, {&p.m_bConnected, &p.m_nId});
  Pt(io, p.m_ptPos);
  Ints(io, {&p.m_nLinkCount, &p.m_nSourceId});
}

// --- the blocks' own fields --------------------------------------------------

template <class Io>
void HmiFields(Io& io, CHMI& b, const Context& c) {
  io.i32(b.m_nMode);
  const int cells = Io::kReading && c.version <= kHmi64From ? kHmiOldCells : kHmiCells;
  for (std::size_t j = 0; j < static_cast<std::size_t>(cells); ++j) {
    auto* cell = reinterpret_cast<std::uint8_t*>(&b.m_szText[j]);
    io.raw(std::span<std::uint8_t>(cell, 1));
    io.i32(b.m_anItems[j]);
  }
  if constexpr (Io::kReading) {
    if (b.m_nMode > 1) b.m_nMode = 0;
    // A timer line of the text keeps a blank after its four characters.
    for (std::size_t row = 0; row < b.m_szText.size(); row += kHmiRowBytes) {
      auto* r = reinterpret_cast<std::uint8_t*>(&b.m_szText[row]);
      if (r[0] == 242 && r[1] == 'T') r[5] = ' ';
    }
  }
}

template <class Io>
void PwmFields(Io& io, CPWM& b, const Context& c) {
  if (!Io::kReading || c.version > kPwmTypesFrom) {
    Ints(io, {&b.m_nMode, &b.m_nOutput, &b.m_nPwmNo});
    IntArray(io, b.m_anWidthType);
    IntArray(io, b.m_anPeriodType);
  }
  IntArray(io, b.m_anWidth);
  IntArray(io, b.m_anPeriod);
}

template <class Io>
void TimerFields(Io& io, CTimer& b) {
  Ints(io, {&b.m_nMode, &b.m_nTimeBase, &b.m_nTimeBase2});
  io.f32(b.m_fPreset);
  io.f32(b.m_fPreset2);
  Ints(io, {&b.m_nTimerNo, &b.m_nTimerNo2});
}

template <class Io>
void CounterFields(Io& io, CCounter& b) {
  Ints(io, {&b.m_nMode, &b.m_nPreset, &b.m_nUpper, &b.m_nLower});
  io.f32(b.m_fFixedTime);
  io.i32(b.m_nCounterNo);
}

template <class Io>
void RtcFields(Io& io, CRTC& b) {
  Ints(io, {&b.m_nMode, &b.m_nOnWeekday, &b.m_nOffWeekday, &b.m_nOffMinute, &b.m_nOffHour, &b.m_nOnMinute,
            &b.m_nOnHour, &b.m_nOffDay, &b.m_nOffMonth});
  io.text(b.m_strOffYear);
  Ints(io, {&b.m_nOnDay, &b.m_nOnMonth});
  io.text(b.m_strOnYear);
  io.i32(b.m_nRtcNo);
}

template <class Io>
void CompareFields(Io& io, CAnalogCompare& b, const Context& c) {
  io.i32(b.m_nMode);
  io.f32(b.m_fRefValue);
  Ints(io, {&b.m_nReserved, &b.m_nCompareNo});
  if (!Io::kReading || c.version > kAyPresetsFrom) {
    io.f32(b.m_fPresetAx);
    io.f32(b.m_fPresetAy);
  }
}

template <class Io>
void RampFields(Io& io, CAR& b, const Context& c) {
  if (!Io::kReading || c.version > kRampModeFrom || (c.bDavHeader && c.version > kRampModeDavFrom)) {
    io.i32(b.m_nMode);
  }
  io.f32(b.m_fGain);
  Ints(io, {&b.m_nNumber, &b.m_nCurValue, &b.m_nLevel1, &b.m_nLevel2, &b.m_nMaxL, &b.m_nOffset,
            &b.m_nDecimals, &b.m_nRate, &b.m_nStSp});
}

template <class Io>
void FilterFields(Io& io, CFilterBlock& b) {
  Ints(io, {&b.m_nMode, &b.m_nState, &b.m_nCurValue, &b.m_nFilterNo, &b.m_nSamples, &b.m_nTimeBase,
            &b.m_nPreset, &b.m_nSampleTime});
}

/// Calls fields with the block as its class T; a block of another class (never
/// made by the factory) passes a fresh T, so that the body stays in step.
template <class T, class Fields>
void As(CItemBase& block, Fields fields) {
  if (auto* t = dynamic_cast<T*>(&block)) {
    fields(*t);
    return;
  }
  T fresh;
  fields(fresh);
}

template <class Io>
void OwnFields(Io& io, CItemBase& b, const Context& c) {
  switch (b.m_nType) {
    case 3: As<CAinput>(b, [&](CAinput& x) { io.f32(x.m_fValue); }); break;
    case 4: As<CHSInput>(b, [&](CHSInput& x) { io.i32(x.m_nSetValue); }); break;
    case 10: As<CHMI>(b, [&](CHMI& x) { HmiFields(io, x, c); }); break;
    case 11: As<CPWM>(b, [&](CPWM& x) { PwmFields(io, x, c); }); break;
    case 12: As<CShift>(b, [&](CShift& x) { Ints(io, {&x.m_nCoilKind, &x.m_nBits, &x.m_nFirstCoil}); }); break;
    case 13:
      As<CLink>(b, [&](CLink& x) {
        Ints(io, {&x.m_nDirection, &x.m_nCoilKind, &x.m_nStartCoil, &x.m_nReserved, &x.m_nPoints, &x.m_nTableStart});
      });
      break;
    case 20: As<CTimer>(b, [&](CTimer& x) { TimerFields(io, x); }); break;
    case 21: As<CCounter>(b, [&](CCounter& x) { CounterFields(io, x); }); break;
    case 22: As<CRTC>(b, [&](CRTC& x) { RtcFields(io, x); }); break;
    case 23: As<CAnalogCompare>(b, [&](CAnalogCompare& x) { CompareFields(io, x, c); }); break;
    case 33: As<CV>(b, [&](CV& x) { io.f32(x.m_fValue); }); break;
    case 36: As<CSplitBlock>(b, [&](CSplitBlock& x) { io.i32(x.m_nDirection); }); break;
    case 37: As<CAT>(b, [&](CAT& x) { io.i32(x.m_nValue); }); break;
    case 38: As<CAQ>(b, [&](CAQ& x) { io.i32(x.m_nPreset); }); break;
    case 39:
      As<CDR>(b, [&](CDR& x) { Ints(io, {&x.m_nState, &x.m_nCurrent, &x.m_nRegister, &x.m_nPreset}); });
      break;
    case 50:
      As<CAS>(b, [&](CAS& x) { Ints(io, {&x.m_nNumber, &x.m_nV1, &x.m_nV2, &x.m_nV3, &x.m_nCurValue}); });
      break;
    case 51:
      As<CMD>(b, [&](CMD& x) { Ints(io, {&x.m_nCurValue, &x.m_nNumber, &x.m_nV1, &x.m_nV2, &x.m_nV3}); });
      break;
    case 52:
      As<CPID>(b, [&](CPID& x) {
        Ints(io, {&x.m_nSV, &x.m_nTs, &x.m_nKp, &x.m_nDirection, &x.m_nNumber, &x.m_nTi, &x.m_nTd, &x.m_nCurValue,
                  &x.m_nPV});
      });
      break;
    case 53:
      As<CMX>(b, [&](CMX& x) {
        Ints(io, {&x.m_nReserved, &x.m_nCurValue, &x.m_nNumber, &x.m_nDecimals, &x.m_nV0, &x.m_nV1, &x.m_nV2,
                  &x.m_nV3});
      });
      break;
    case 54: As<CAR>(b, [&](CAR& x) { RampFields(io, x, c); }); break;
    case 57:
      As<CMU>(b, [&](CMU& x) {
        Ints(io, {&x.m_nNumber, &x.m_nModeLen, &x.m_nSlaveId, &x.m_nAddrDr, &x.m_nAddress, &x.m_nDataDr});
      });
      break;
    case 58: As<CBL>(b, [&](CBL& x) { io.i32(x.m_nTruthTable); }); break;
    case 59: As<CFilterBlock>(b, [&](CFilterBlock& x) { FilterFields(io, x); }); break;
    case 62: As<CNAinput>(b, [&](CNAinput& x) { io.i32(x.m_nValue); }); break;
    case 63: As<CNAQ>(b, [&](CNAQ& x) { io.i32(x.m_nPreset); }); break;
    case 64:
      As<CLG>(b, [&](CLG& x) {
        Ints(io, {&x.m_nReserved, &x.m_nPreset, &x.m_nPresetType, &x.m_nExtra1, &x.m_nExtra2});
      });
      break;
    case 65:
      As<CMV>(b, [&](CMV& x) { Ints(io, {&x.m_nReserved, &x.m_nValue1, &x.m_nKind1, &x.m_nValue2, &x.m_nKind2}); });
      break;
    case 66:
      As<CCV>(b, [&](CCV& x) {
        Ints(io, {&x.m_nCurValue, &x.m_nNumber, &x.m_nSource, &x.m_nMin1, &x.m_nMax1, &x.m_nMin2, &x.m_nMax2});
      });
      break;
    default: break;
  }
}

/// The common part of a block record, before its own fields.
struct BlockHead {
  int nPage = 0;
  int nType = 0;
  int nPinCount = 0;
  float fZoom = 1.0f;
  Point ptPos;
  std::string strName;
  std::string strLabel2;
};

template <class Io>
void HeadFields(Io& io, BlockHead& h) {
  Ints(io, {&h.nPage, &h.nType, &h.nPinCount});
  Zoom(io, h.fZoom);
  Pt(io, h.ptPos);
  io.text(h.strName);
  io.text(h.strLabel2);
}

void WriteBlocks(WriteIo& io, CFBDProgram& p) {
  int count = p.m_Blocks.GetCount();
  io.i32(count);
  const Context c;
  for (auto& block : p.m_Blocks.m_aItems) {
    BlockHead h{block->m_nPage, block->m_nType, block->m_nPinCount, block->m_fZoom,
                block->m_ptPos, block->m_strName, block->m_strLabel2};
    HeadFields(io, h);
    OwnFields(io, *block, c);
  }
}

void ReadBlocks(ReadIo& io, CFBDProgram& p, const Context& c) {
  Archive::Reader& ar = io.archive();
  p.m_Blocks = CItemList();
  const std::int32_t count = ar.readInt32();
  if (!ar.ok()) return;
  if (count < 0 || static_cast<std::size_t>(count) > ar.remaining() / kMinBlockBytes) {
    ar.fail("block count " + std::to_string(count) + " beyond the bytes left");
    return;
  }
  for (std::int32_t i = 0; i < count && ar.ok(); ++i) {
    BlockHead h;
    HeadFields(io, h);
    const FbdBlockType* row = FbdBlockTypes::Find(h.nType);
    if (!ar.ok()) return;
    if (row == nullptr || row->make == nullptr) {
      ar.fail("block \"" + h.strName + "\" of unknown type " + std::to_string(h.nType));
      return;
    }
    std::unique_ptr<CItemBase> block = row->make();
    block->m_nType = h.nType;
    OwnFields(io, *block, c);
    block->m_nPage = h.nPage;
    block->m_nPinCount = h.nPinCount;
    block->m_fZoom = h.fZoom;
    block->m_ptPos = h.ptPos;
    block->m_strName = std::move(h.strName);
    block->m_strLabel2 = std::move(h.strLabel2);
    if (ar.ok()) p.m_Blocks.Add(std::move(block));
  }
}

/// Items 7-10: the four diagram sections.
template <class Io>
void Diagram(Io& io, CFBDProgram& p, const Context& c) {
  if constexpr (Io::kReading) {
    p.m_Notes = CFBDNoteList();
    p.m_Wires = CWireList();
    p.m_Pins.Clear();
  }
  Section<CFBDNote>(io, p.m_Notes.m_aNotes, [&io](CFBDNote& n) { NoteFields(io, n); },
                    [&p](CFBDNote n) { p.m_Notes.Append(std::move(n)); }, kMinNoteBytes, "note");
  if constexpr (Io::kReading) {
    ReadBlocks(io, p, c);
  } else {
    WriteBlocks(io, p);
  }
  Section<CWire>(io, p.m_Wires.m_aWires, [&io](CWire& w) { WireFields(io, w); },
                 [&p](CWire w) { p.m_Wires.Append(std::move(w)); }, kMinWireBytes, "wire");
  Section<CPinRecord>(io, p.m_Pins.m_aPins, [&io](CPinRecord& pin) { PinFields(io, pin); },
                      [&p](CPinRecord pin) { p.m_Pins.Append(std::move(pin)); }, kMinPinBytes, "pin");
}

template <class Io>
void AnalogChannels(Io& io, CFBDProgram& p, std::size_t first, std::size_t last) {
  for (std::size_t n = first; n < last; ++n) {
    Ints(io, {&p.m_anAnalogGain[n], &p.m_anAnalogOffset[n], &p.m_anAnalogSign[n]});
  }
}

/// The longest prefix of at most kTitleBytes - 1 bytes that does not cut a
/// two-byte character.
std::string_view CutTitle(std::string_view title) noexcept {
  constexpr std::size_t kMax = FbdProgramBody::kTitleBytes - 1;
  std::size_t i = 0;
  while (i < title.size()) {
    const std::size_t len = static_cast<std::uint8_t>(title[i]) >= 0x80 && i + 1 < title.size() ? 2 : 1;
    if (i + len > kMax) break;
    i += len;
  }
  return title.substr(0, i);
}

template <class Io>
void Titles(Io& io, CFBDProgram& p) {
  io.i32(p.m_nBacklight);
  for (std::string& title : p.m_astrTitle) {
    if constexpr (Io::kReading) {
      title = io.archive().readFixedText(FbdProgramBody::kTitleBytes);
    } else {
      io.archive().writeFixedText(CutTitle(title), FbdProgramBody::kTitleBytes);
    }
  }
  io.i32(p.m_nZSet);
  AnalogChannels(io, p, 4, 8);
}

/// Item 14. An older body holds the language pair here: when the body ends
/// before all 40 words, the first two read are the language (at least 1, as
/// item 15 reads it) and its flag.
void ReadExtSettings(ReadIo& io, CFBDProgram& p) {
  for (std::size_t k = 0; k < p.m_anExtSettings.size(); ++k) {
    if (!io.more()) {
      p.m_nLcdLanguage = std::max(p.m_anExtSettings[0], 1);
      p.m_nLanguageVariant = p.m_anExtSettings[1];
      p.m_anExtSettings[0] = 0;
      p.m_anExtSettings[1] = 1;
      BuildLcdGlyphMap(p.m_anCharGlyph, p.m_nLanguageVariant);
      return;
    }
    io.i32(p.m_anExtSettings[k]);
  }
}

/// Items 15-19, each optional on reading.
template <class Io>
void ModuleSettings(Io& io, CFBDProgram& p, Context& c) {
  if (io.more()) {
    Ints(io, {&p.m_nLcdLanguage, &p.m_nLanguageVariant});
    if constexpr (Io::kReading) {
      p.m_nLcdLanguage = std::max(p.m_nLcdLanguage, 1);
      BuildLcdGlyphMap(p.m_anCharGlyph, p.m_nLanguageVariant);
    }
  }
  if (io.more()) Ints(io, {&p.m_nRs485Mode, &p.m_nBaudIndex, &p.m_nDrSigned});
  if (io.more()) {
    // The body's own word names its generation (and so whether item 20
    // follows); a word that names neither leaves the header's.
    int generation = p.m_nGeneration;
    io.i32(generation);
    c.nStoredGeneration = generation;
    if constexpr (Io::kReading) {
      if (generation == 0 || generation == 1) p.m_nGeneration = generation;
    }
  }
  if (io.more()) {
    io.i32(p.m_nDstMode);
    const int mode = p.m_nDstMode;
    std::array<int, 5> dropped{};
    IntArray(io, mode >= 1 && mode <= 3 ? p.m_anDstRules[static_cast<std::size_t>(mode - 1)] : dropped);
  }
  if (io.more()) io.i32(p.m_nKeepCode);
}

/// Item 20: the current generation's network, Modbus and mail settings.
template <class Io>
void ExtendedModule(Io& io, CFBDProgram& p, int version) {
  if (io.more()) {
    Ints(io, {&p.m_nUtcSign, &p.m_nUtcEnable, &p.m_nUtcHours});
    for (std::uint32_t* address : NetAddresses::FileOrder(p)) {
      io.raw(MemoryBytes(*address));
    }
  }
  if (io.more()) {
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoNI));
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoNQ));
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoAI));
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoAQ));
  }
  if (io.more()) ModbusAndMailUser(io, p);
  if (version > kEmailFlagFrom) io.i32(p.m_bEmailEnabled);
  if (version > kNetRoleFrom && io.more()) io.i32(p.m_nNetRole);
  if (version > kMailServerFrom && io.more()) MailServer(io, p.m_smtpServer);
  if (version > kMailServerFrom && io.more()) io.i32(p.m_nSwhValue);
}

/// Items 2-4.
template <class Io>
void HeadItems(Io& io, CFBDProgram& p) {
  Ints(io, {&p.m_nPassword, &p.m_nPageRows, &p.m_nCKeep, &p.m_nIoCountIndex, &p.m_nIoAlarmOff, &p.m_nModelNumber,
            &p.m_nStationNo, &p.m_nRemoteIoMode, &p.m_nMKeepOff});
}

/// Items 5 to the end.
template <class Io>
void Rest(Io& io, CFBDProgram& p, Context& c) {
  AnalogChannels(io, p, 0, 4);
  for (int row = 0; row < CFBDProgram::kStoredUserGlyphs; ++row) io.raw(p.m_aUserGlyphs[static_cast<std::size_t>(row)]);
  if constexpr (Io::kReading) p.LoadModelCatalogue();
  Diagram(io, p, c);
  if (c.version > kTitlesFrom) Titles(io, p);
  if (c.version > kDiagramFrom) {
    SimRules(io, p);
    io.i32(p.m_nPageColumns);
  }
  if (c.version > kExtSettingsFrom) {
    if constexpr (Io::kReading) {
      ReadExtSettings(io, p);
    } else {
      IntArray(io, p.m_anExtSettings);
    }
  }
  ModuleSettings(io, p, c);
  if (p.IsQM3Family()) ExtendedModule(io, p, c.version);
}

/// The version as the header writes it, for messages.
std::string VersionText(std::string_view header) {
  const std::size_t colon = header.find(':');
  return std::string(colon == std::string_view::npos ? header : header.substr(colon + 1));
}

/// Which older table a body's model number follows.
enum class LegacyTable { None, Yre, Zpr };

/// Bodies of 3.6 or older that the YRE and ZPR editions wrote hold the model as
/// an index of an older table. A body whose generation word says previous
/// generation was written by a previous-generation program since, whose model
/// is an index of that generation's catalogue: it is kept as stored.
LegacyTable LegacyTableOf(std::string_view header, const Context& c) {
  if (c.version > FbdProgramBody::kPreviousVersion || c.nStoredGeneration == 1) return LegacyTable::None;
  const std::string_view word = header.substr(0, header.find(' '));
  if (g_strEdition == "YRE" && word == "YRE") return LegacyTable::Yre;
  const bool zprKey = g_strEdition == "BRAVEN" || g_strEdition == "ZPR";
  if (zprKey && (word == "BRAVEN" || word == "ZPR")) return LegacyTable::Zpr;
  return LegacyTable::None;
}

/// An older table's model number becomes the catalogue index of its device
/// code: in the current generation for YRE, the previous one for ZPR.
void ConvertLegacyModel(CFBDProgram& p, int storedModel, LegacyTable table) {
  const bool yre = table == LegacyTable::Yre;
  const int code = yre ? CProgramBase::LegacyModelCode(storedModel) : CProgramBase::LegacyQM2ModelCode(storedModel);
  p.m_nGeneration = yre ? 0 : 1;
  p.LoadModelCatalogue();
  p.m_nSelectedModel = p.m_nModelNumber;
  if (p.SetModelFromDeviceCode(code, 1) != CProgramBase::kCodeUnknown) p.m_nModelNumber = p.m_nSelectedModel;
  p.LoadModelCatalogue();
  p.m_nSelectedModel = p.m_nModelNumber;
  p.m_nModelCode = p.DeviceCodeOfModel(p.m_nModelNumber) & 0xFF;
}

/// The model after the body: the stored one when the catalogue of the body's
/// generation has it (an older edition's number converted first), else model 0,
/// reported.
void SettleModel(CFBDProgram& p, int storedModel, const Context& c, FbdBodyResult& result) {
  const LegacyTable table = LegacyTableOf(p.m_strFileHeader, c);
  if (table != LegacyTable::None) {
    p.m_nModelNumber = storedModel;
    ConvertLegacyModel(p, storedModel, table);
    if (p.m_nModelNumber != storedModel) {
      result.warnings.push_back("model " + std::to_string(storedModel) + " of an older edition taken as model " +
                                std::to_string(p.m_nModelNumber));
    }
    return;
  }
  if (p.m_nModelNumber != storedModel) {
    result.warnings.push_back("unknown model " + std::to_string(storedModel) + ", model " +
                              std::to_string(p.m_nModelNumber) + " taken");
  }
  p.m_nSelectedModel = p.m_nModelNumber;
  p.m_nModelCode = p.DeviceCodeOfModel(p.m_nModelNumber) & 0xFF;
}

FbdBodyResult Failure(std::string error) {
  FbdBodyResult result;
  result.bOk = false;
  result.strError = std::move(error);
  return result;
}

}  // namespace

int FbdProgramBody::VersionOf(std::string_view header) noexcept {
  const std::size_t colon = header.find(':');
  if (colon == std::string_view::npos) return 0;
  std::size_t i = colon + 1;
  int whole = 0;
  bool digits = false;
  for (; i < header.size() && header[i] >= '0' && header[i] <= '9' && whole < 1000; ++i) {
    whole = whole * 10 + (header[i] - '0');
    digits = true;
  }
  int hundredths = 0;
  if (i < header.size() && header[i] == '.') {
    ++i;
    for (int scale = 10; scale > 0 && i < header.size() && header[i] >= '0' && header[i] <= '9'; scale /= 10, ++i) {
      hundredths += (header[i] - '0') * scale;
      digits = true;
    }
  }
  return digits ? whole * 100 + hundredths : 0;
}

std::string FbdProgramBody::HeaderWord() {
  if (g_strEdition == "YRE") return "YRE";
  if (g_strEdition == "BRAVEN" || g_strEdition == "ZPR") return "ZPR";
  return "QM3";
}

void FbdProgramBody::Write(CFBDProgram& p, Archive::Writer& ar) {
  for (int n = 0; n < p.m_Wires.m_nCount; ++n) {
    // Routing takes only an empty path: a partial one is dropped first.
    auto& path = p.m_Wires.m_aWires[static_cast<std::size_t>(n)].m_aPath;
    if (path.size() >= 4) continue;
    path.clear();
    p.RerouteLink(n);
  }
  p.m_strFileHeader = HeaderWord() + " Ver:" + (p.IsQM3Family() ? "3.75" : "3.6");
  ar.writeString(p.m_strFileHeader);
  // A run's wired values never reach the file: its configured values do,
  // and the run gets its values back however the write ends.
  struct ConfiguredWhileWriting {
    explicit ConfiguredWhileWriting(CFBDProgram& program) : p(program) { p.m_configured.SwapForSave(p); }
    ~ConfiguredWhileWriting() { p.m_configured.SwapForSave(p); }
    ConfiguredWhileWriting(const ConfiguredWhileWriting&) = delete;
    ConfiguredWhileWriting& operator=(const ConfiguredWhileWriting&) = delete;
    CFBDProgram& p;
  } configured(p);
  WriteIo io(ar);
  HeadItems(io, p);
  Context c;
  Rest(io, p, c);
}

FbdBodyResult FbdProgramBody::Read(CFBDProgram& p, Archive::Reader& ar) {
  p.m_strFileHeader = ar.readString(kMaxHeaderBytes);
  ReadIo io(ar);
  HeadItems(io, p);
  if (!ar.ok()) return Failure(ar.error());
  Context c;
  c.version = VersionOf(p.m_strFileHeader);
  c.bDavHeader = p.m_strFileHeader.starts_with("DAV");
  // The header's bytes are not shown: a damaged file holds anything there.
  if (c.version == 0) return Failure(LoadString(kNotFbdFileText));

  FbdBodyResult result;
  const int storedModel = p.m_nModelNumber;
  const int headerGeneration = c.version <= kPreviousVersion ? 1 : 0;
  p.m_nGeneration = headerGeneration;
  p.LoadModelCatalogue();
  if (c.version > kDiagramFrom) {
    Rest(io, p, c);
    if (!ar.ok()) return Failure(ar.error());
    if (p.m_nGeneration != headerGeneration) {
      // The stored word named the other generation: its catalogue holds the model.
      p.m_nModelNumber = storedModel;
      p.LoadModelCatalogue();
    }
  } else {
    result.warnings.push_back("a body of version " + VersionText(p.m_strFileHeader) + " holds no diagram");
  }
  SettleModel(p, storedModel, c, result);
  return result;
}

}  // namespace qm
