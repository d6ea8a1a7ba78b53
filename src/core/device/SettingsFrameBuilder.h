#ifndef QM_CORE_DEVICE_SETTINGSFRAMEBUILDER_H
#define QM_CORE_DEVICE_SETTINGSFRAMEBUILDER_H

#include "CDeviceProtocol.h"
#include "ImageFrame.h"
#include "ModuleSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// The command indexes the settings frames go out with: the ladder frame and
/// the FBD frame each have their own (same frames, same lengths).
struct SettingsIndexes {
  int sw, swu, swm, swn, swr, cl, xw;
};
inline constexpr SettingsIndexes kLadderSettingsIndexes{60, 143, 92, 94, 306, 4, 69};
inline constexpr SettingsIndexes kFbdSettingsIndexes{208, 283, 241, 242, 306, 152, 217};

/// What the settings frames depend on beyond the settings.
struct SettingsContext {
  int station = 1;            ///< station digits of every frame header
  bool qm3 = true;            ///< current generation
  int version = 0;            ///< module version in thousandths (3.2 -> 3200)
  std::string relayEdition;   ///< the relay's edition text ("OSV" ...)
  SettingsIndexes indexes = kLadderSettingsIndexes;

  /// Relays of the current generation and from 3.1 on know "SW" + 'U'.
  bool SendsLanguageFrame() const noexcept { return qm3 || version > 3099; }
};

/// The settings frames of a Write command, in sending order, or the first
/// setting that does not fit its digits (then none is to be sent).
struct SettingsFrames {
  std::vector<ImageFrame> frames;
  std::optional<ImageRefusal> refusal;
};

/// The sixteen "SWN" values: summer-time mode, then the three rules.
std::array<int, 16> SwnValues(const ModuleSettings& settings) noexcept;

/// Settings 12, 14 and 15 of "SWN" (the user rule's summer month, hour and
/// winter month) become 1 where they are 0, as the Write command sends them.
void RaiseZeroUserRule(ModuleSettings& settings) noexcept;

/**
 * @brief Builds the module settings frames of the ladder and the FBD Write
 *        command ("SW", "SW" + 'U', "SWM", "SWN", "SWR", "CL", "XW") through
 *        the protocol's builders, in the order its caller adds them.
 *
 * Every value is checked against the digits it gets first: a value a field
 * cannot carry makes a refusal naming the setting, and then no frame is
 * handed out.
 */
class SettingsFrameBuilder final {
 public:
  SettingsFrameBuilder(const ModuleSettings& settings, const SettingsContext& context);

  /// The language "SW" + 'U' (and the ladder's last "SW") sends: older relays
  /// of the previous generation do not know language 8 (and, below 3.1 in the
  /// last "SW", none above 8).
  int RuledLanguage(bool finalSw) const noexcept;

  /// "SW": language, program kind (0 ladder, 1 FBD) and the four settings words.
  void AddSw(int language, int programKind, bool optional = false);
  /// "SW" + 'U': language, language variant, the third setting times 16, keep code.
  void AddSwu(int language, int languageVariant);
  void AddSwm(int fiveContact);
  void AddSwn();
  /// Current generation only; the caller decides.
  void AddSwr();
  void AddCl();
  /// "XW": the expansion count and the two flag bits (alarm off, Z set).
  void AddXw(bool optional);

  SettingsFrames Take();

 private:
  /// A value of a setting that must lie in 0..max.
  void Check(std::string_view field, int value, int max);
  template <class Build>
  void Add(int index, Build build, bool optional = false);

  const ModuleSettings& m_settings;
  SettingsContext m_context;
  CDeviceProtocol m_protocol;
  SettingsFrames m_out;
};

}  // namespace qm

#endif
