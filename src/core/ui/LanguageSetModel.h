#ifndef QM_CORE_UI_LANGUAGESETMODEL_H
#define QM_CORE_UI_LANGUAGESETMODEL_H

#include <core/device/SettingsExchange.h>

namespace qm {

class CProgramBase;

/**
 * @brief The logic of the language dialog: the relay's LCD menu language of a
 *        program, sent at once to a linked relay.
 *
 * Radio positions 0..7 are the languages 1..8; position 8 with the combo
 * position c is language 9 + c (9 Russian, 10 Turkish). Sending reads the
 * system settings ("SR"), writes them back with the new language ("SW") and,
 * for the current generation or firmware above 3.099, sends the extended
 * settings ("SW"+'U'), all to the program's station.
 */
class LanguageSetModel final {
public:
  static constexpr int kOtherRadio = 8;

  LanguageSetModel() = default;
  void SetProgram(CProgramBase* program) noexcept { m_pProgram = program; }

  void Load();
  /// Stores the language into the program and rebuilds its glyph map.
  void Store();
  bool IsLinked() const noexcept;
  /// The frames to a linked relay; the report names the one that failed.
  WriteReport WriteToRelay();

  /// The language field of the extended settings frame: 0 for an older relay
  /// of the previous generation that has no language 8, else the code.
  static int ExtendedLanguageField(const CProgramBase& program) noexcept;

  int m_nLanguageRadio = 0;
  int m_nLanguageCombo = -1;

private:
  CProgramBase* m_pProgram = nullptr;
};

}  // namespace qm

#endif
