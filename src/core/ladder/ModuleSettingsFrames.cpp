/*
 * Builds the settings frames of two commands on one shared opening run, added to a
 * SettingsFrameBuilder in sending order. The write goes on with "CL" and "XW" after that run,
 * while the switch to ladder ends with it.
 */
#include "ModuleSettingsFrames.h"

#include "LadderImage.h"

namespace qm {

namespace {

SettingsContext SettingsContextOf(const ImageContext& c) {
  return SettingsContext{c.station, c.qm3, c.VersionThousandths(), c.relayEdition, kLadderSettingsIndexes};
}

/// "SW" (program kind 0), "SWM", "SWN", "SWR" (current generation) and
/// "SW" + 'U' where the relay knows it.
void AddCommonSettings(SettingsFrameBuilder& b, const LadderImage& img, const ImageContext& c,
                       bool finalSequence) {
  const ModuleSettings& s = img.settings;
  // The flag picks the language as well: the write sends the one the builder's rule yields, the
  // switch the stored lcdLanguage unchanged.
  b.AddSw(finalSequence ? b.RuledLanguage(true) : s.lcdLanguage, 0, finalSequence);
  b.AddSwm(img.fiveContact);
  b.AddSwn();
  if (c.qm3) b.AddSwr();
  // Asked of the context instead of c.qm3, since the relay's version can also call for this frame.
  if (SettingsContextOf(c).SendsLanguageFrame()) b.AddSwu(b.RuledLanguage(false), s.languageVariant);
}

}  // namespace

SettingsFrames BuildWriteSettingsFrames(const LadderImage& image, const ImageContext& context) {
  SettingsFrameBuilder b(image.settings, SettingsContextOf(context));
  AddCommonSettings(b, image, context, true);
  b.AddCl();
  b.AddXw(true);
  return b.Take();
}

SettingsFrames BuildSwitchToLadderFrames(const LadderImage& image, const ImageContext& context) {
  SettingsFrameBuilder b(image.settings, SettingsContextOf(context));
  AddCommonSettings(b, image, context, false);
  return b.Take();
}

}  // namespace qm
