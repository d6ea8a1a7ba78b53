/*
 * Builds an FBD program whose settings, blocks, wire, note and simulation rule hold recognisable
 * values, for checking that what is stored comes back the same. Settings go in first, then one
 * block for each usable row of the type table, and only then the wire, which is looked up among
 * the pins those blocks brought. A running seed numbers the blocks, spreads them over the page and
 * varies the timer presets.
 */
#include "FilledFbdProgram.h"

#include "FbdTestDiagram.h"

#include <core/model/CAR.h>
#include <core/model/CCounter.h>
#include <core/model/CHMI.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>

namespace qm::tests {

namespace {

/// Own fields away from their defaults, so that a field read into the wrong
/// member shows in the bytes written again.
void SetOwnFields(CItemBase& block, int seed) {
  // Only the first class that fits is filled; a block of another class keeps the values it was
  // made with.
  if (auto* t = dynamic_cast<CTimer*>(&block)) {
    t->m_nMode = 6;
    t->m_nTimeBase = 2;
    // Seed 1 gives 2.5 and seed 2 gives 3.5, values a float holds exactly, so they can be compared
    // without a tolerance.
    t->m_fPreset = 1.5f + static_cast<float>(seed);
    t->m_fPreset2 = 2.25f;
    t->m_nTimerNo = 3;
    t->m_nTimerNo2 = 4;
  } else if (auto* c = dynamic_cast<CCounter*>(&block)) {
    c->m_nMode = 7;
    c->m_nPreset = 1234;
    c->m_nUpper = 50;
    c->m_nLower = 20;
    c->m_fFixedTime = 0.5f;
    c->m_nCounterNo = 2;
  } else if (auto* p = dynamic_cast<CPWM*>(&block)) {
    p->m_nMode = 3;
    p->m_nOutput = 2;
    for (std::size_t i = 0; i < p->m_anWidth.size(); ++i) {
      // Widths count from 100 and periods from 1000, so neither a swapped array nor a shifted
      // index goes unnoticed.
      p->m_anWidth[i] = static_cast<int>(100 + i);
      p->m_anPeriod[i] = static_cast<int>(1000 + i);
      p->m_anWidthType[i] = static_cast<int>(i % 2);
    }
  } else if (auto* h = dynamic_cast<CHMI*>(&block)) {
    h->m_nMode = 1;
    for (std::size_t i = 0; i < h->m_szText.size(); ++i) {
      // The letters start again at A after 26, while the items keep the plain index; m_anItems
      // must be at least as long as m_szText.
      h->m_szText[i] = static_cast<char>('A' + i % 26);
      h->m_anItems[i] = static_cast<int>(i);
    }
  } else if (auto* r = dynamic_cast<CRTC*>(&block)) {
    r->m_nMode = 2;
    r->m_strOnYear = "25";
    r->m_strOffYear = "26";
    r->m_nOnHour = 7;
    r->m_nOffMinute = 30;
    r->m_nRtcNo = 5;
  } else if (auto* a = dynamic_cast<CAR*>(&block)) {
    a->m_nMode = 2;
    a->m_fGain = 1.25f;
    a->m_nLevel1 = 11;
    a->m_nStSp = 12;
  }
}

}  // namespace

std::unique_ptr<CFBDProgram> MakeFilledFbdProgram(const std::string& catalogueFolder, bool current) {
  auto p = std::make_unique<CFBDProgram>(catalogueFolder);
  p->m_nGeneration = current ? 0 : 1;
  p->LoadModelCatalogue();
  p->m_nPassword = 4321;
  p->m_nPageRows = 2;
  p->m_nPageColumns = 3;
  p->m_nRemoteIoMode = 2;
  p->m_anAnalogGain[5] = 7;
  p->m_anAnalogOffset[2] = -3;
  p->m_aUserGlyphs[0].fill(0x5A);
  p->m_aUserGlyphs[39].fill(0xA5);
  p->m_astrTitle[0] = "Pump station";
  p->m_astrTitle[5] = "\xC3\xFB\xB3\xC6";  // two GB2312 characters
  // Each setting gets its own value, from 2 upwards, so none equals its index.
  for (std::size_t k = 0; k < p->m_anExtSettings.size(); ++k) p->m_anExtSettings[k] = static_cast<int>(k + 2);
  p->m_nLcdLanguage = 2;
  p->m_nRs485Mode = 1;
  p->m_nDstMode = 2;
  p->m_nKeepCode = 9;
  p->m_dwIpAddress = 0x0A01A8C0;
  p->m_aNetIoNQ[4].m_strText = "Q05";
  p->m_smtpServer.m_strServerName = "mail.example.org";
  p->m_smtpServer.m_list = {"first", "second"};
  p->m_nNetRole = 2;
  p->m_nSwhValue = 1;

  int x = 40;
  int seed = 0;
  for (const FbdBlockType& row : FbdBlockTypes::All()) {
    // Rows without a factory or without pins give no block.
    if (row.make == nullptr || row.pins == 0) continue;
    // The number keeps names apart even where rows share a prefix. The first block stands at
    // (40,40), the second at (160,170), and the sixth is back at the top at (640,40).
    CItemBase& block = AddFbdBlock(*p, row.code, std::string(row.prefix.empty() ? "B" : row.prefix) +
                                                      std::to_string(10 + seed), Point{x, 40 + seed % 5 * 130});
    block.m_strLabel2 = "label " + std::to_string(row.code);
    block.m_fZoom = 0.75f;
    SetOwnFields(block, ++seed);
    x += 120;
  }
  // A wire from the first block's output to an input of the second.
  const CPinRecord* out = nullptr;
  const CPinRecord* in = nullptr;
  // One pass finds both: the first output, then the first input after it that belongs to another
  // block. The pointers lead into the pin table, so all blocks must be in by now.
  for (const CPinRecord& pin : p->m_Pins.m_aPins) {
    if (out == nullptr && pin.m_bOutput != 0) out = &pin;
    if (out != nullptr && in == nullptr && pin.m_bOutput == 0 && pin.m_strOwner != out->m_strOwner) in = &pin;
  }
  if (out != nullptr && in != nullptr) p->ConnectPins(*out, *in, 1);

  CFBDNote note;
  note.m_ptPos = {100, 300};
  note.m_strText = "A note";
  note.m_rcText = Rect(100, 300, 220, 340);
  note.m_nPage = 1;
  note.m_fZoom = 0.5f;
  p->m_Notes.Append(note);

  SimRule rule;
  rule.input = 3;
  rule.output1 = 4;
  rule.delayMs = 500;
  rule.text3 = "I03";
  p->m_simRules.push_back(rule);
  return p;
}

}  // namespace qm::tests
