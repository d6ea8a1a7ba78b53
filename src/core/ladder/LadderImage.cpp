/*
 * Moves a ladder program's data into a detached image and back, and decides from model, version
 * and edition what a transfer includes. A single field visitor serves both directions, so capture
 * and apply cannot drift apart; what travels one way only, or needs repacking, is handled beside
 * it. Applying an image copies the data first and then rebuilds what the program derives from it.
 */
#include "LadderImage.h"

#include <core/model/NetAddresses.h>
#include <core/platform/AppGlobals.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace qm {

namespace {

// Both layouts of a generation fill the same number of grid bytes: 600 lines of 16 or 400 lines of
// 24 make 9600.
constexpr int kLines3Current = 600;
constexpr int kLines3Previous = 300;
constexpr int kLines5Current = 400;
constexpr int kLines5Previous = 200;

/// Copies every transferable field between a program and an image in the
/// direction the copy function gives (program to image or back), so both
/// directions name each field once.
template <class Program, class Image, class Copy>
void VisitImageFields(Program& p, Image& img, Copy copy) {
  // The program's field is always the first argument; the copy function decides which of the two
  // is written. A new two-way field needs just one line here.
  copy(p.m_bFiveContact, img.fiveContact);
  copy(p.m_grid, img.grid);
  copy(p.m_linkArea, img.link);
  copy(p.m_timerParams, img.timers);
  copy(p.m_counterParams, img.counters);
  copy(p.m_compareParams, img.comparators);
  copy(p.m_filterParams, img.filters);
  copy(p.m_rtcParams, img.clocks);
  copy(p.m_hmiParams, img.screens);
  copy(p.m_hmiScreens, img.pages);
  copy(p.m_analogParams, img.analog);
  copy(p.m_pwmParams, img.pwm);
  copy(p.m_linkParams, img.ioLink);
  copy(p.m_muParams, img.mu);
  copy(p.m_shiftParams, img.shift);
  copy(p.m_asParams, img.as);
  copy(p.m_mdParams, img.md);
  copy(p.m_pidParams, img.pid);
  copy(p.m_mxParams, img.mx);
  copy(p.m_arParams, img.ar);
  copy(p.m_lgParams, img.lg);
  copy(p.m_drParams, img.dr);
  copy(p.m_aqParams, img.aq);
  copy(p.m_nqParams, img.nq);
  copy(p.m_mvParams, img.mv);
  copy(p.m_cvParams, img.cv);
  copy(p.m_aUserGlyphs, img.glyphs);

  // The settings have a visitor of their own, which receives the same copy function and so follows
  // the same direction.
  VisitModuleSettings(p, img.settings, copy);

  auto& n = img.network;
  copy(p.m_aNetIoNI, n.netInputs);
  copy(p.m_aNetIoNQ, n.netOutputs);
  copy(p.m_aNetIoAI, n.netAnalogInputs);
  copy(p.m_aNetIoAQ, n.netAnalogOutputs);
  copy(p.m_nModbusTcpMode, n.modbusMode);
  copy(p.m_modbusServers, n.modbusServers);
  copy(p.m_smtpUser, n.mailUser);
  copy(p.m_smtpServer, n.mailServer);
  copy(p.m_bEmailEnabled, n.ownMailAccount);
  copy(p.m_nSwhValue, n.hmiSetting);
}

}  // namespace

int LadderImage::Lines(bool qm3) const noexcept {
  if (fiveContact != 0) return qm3 ? kLines5Current : kLines5Previous;
  return qm3 ? kLines3Current : kLines3Previous;
}

int ImageContext::VersionThousandths() const noexcept {
  // Rounds because a float rarely holds the decimal exactly: 1.16 is stored slightly low and
  // truncation would give 1159.
  return static_cast<int>(std::lround(static_cast<double>(version) * 1000.0));
}

int ImageContext::AnalogChannels() const noexcept {
  // Read as a decimal number in the C locale; a text without a number reads 0.
  double value = 0.0;
  const char* first = versionText.data();
  std::from_chars(first, first + versionText.size(), value);
  // If parsing fails, value is still 0 and the answer is 4. A text of "1.6" gives 4, "1.61" gives
  // 8.
  return value <= 1.6 ? 4 : 8;
}

// The comparisons are strict: version 1.16 gives 1160 and does not pass, 1.17 does. For BRAVEN its
// own limit alone decides, so the general one is never reached.
bool ImageContext::SendsModbusAndMail() const noexcept {
  const int v = VersionThousandths();
  if (edition == "BRAVEN") return v > 190;
  if (v > 1160) return true;
  return edition == "YRE" && v > 10;
}

// This gate is independent of SendsModbusAndMail: HALM at 1.165 passes both.
bool ImageContext::SendsLocalAddresses() const noexcept {
  const int v = VersionThousandths();
  return (edition == "HALM" && v < 1169) || (edition == "BRAVEN" && v < 200);
}

std::unique_ptr<LadderImage> CaptureLadderImage(const CLADProgram& program) {
  auto image = std::make_unique<LadderImage>();
  VisitImageFields(program, *image, [](const auto& from, auto& to) { to = from; });
  for (int i = 0; i < CLADProgram::kDrValueRecords; ++i) {
    image->drValues[static_cast<std::size_t>(i)] =
        program.m_dataRegisterValues[static_cast<std::size_t>(i)][0];
  }
  // These fields stay out of the visitor: the addresses are repacked into the relay's order, and
  // the built-in account, password and station must not be written back by an apply.
  image->network.localAddresses = NetAddresses::RelayBlock(program);
  image->network.mailBuiltIn = program.m_smtpBuiltIn;
  image->password = program.m_nPassword;
  image->stationNo = program.m_nStationNo;
  return image;
}

ImageContext CaptureImageContext(const CProgramBase& program, int headerStation) {
  ImageContext context;
  context.qm3 = program.IsQM3Family();
  context.modelCode = program.m_nModelCode;
  context.version = program.m_fModuleVersion;
  context.versionText = program.m_strModuleVersion;
  context.edition = g_strEdition;
  context.relayEdition = program.m_strModuleVariant;
  // The station comes from the caller, not the program; seriesCode is not set here and keeps its
  // default of 1.
  context.station = headerStation;
  return context;
}

void ApplyLadderImage(const LadderImage& image, CLADProgram& program) {
  // Has to be read before the copy overwrites it, since the comparison below decides how the
  // dimensions are rebuilt.
  const int fiveBefore = program.m_bFiveContact;
  VisitImageFields(program, image, [](auto& to, const auto& from) { to = from; });
  for (int i = 0; i < CLADProgram::kDrValueRecords; ++i) {
    program.m_dataRegisterValues[static_cast<std::size_t>(i)][0] =
        image.drValues[static_cast<std::size_t>(i)];
  }
  NetAddresses::TakeRelayBlock(program, image.network.localAddresses);
  // The expansion count the relay reported: the main screen's module bar shows it.
  program.m_nDeviceExpansions = image.settings.ioCountIndex;
  // The history starts with the relay's program: a step back would put the
  // grid and the first records of the program read over beside the relay's
  // other tables.
  program.ClearUndoRing();
  if (program.m_bFiveContact != fiveBefore) {
    program.FitContactLayout();
  } else {
    program.SetupDimensions();
  }
  // Runs after grid, tables and dimensions are in place, because flags and usage maps describe the
  // new data.
  program.CollectUsedOperands();
  program.RecountUsage();
}

}  // namespace qm
