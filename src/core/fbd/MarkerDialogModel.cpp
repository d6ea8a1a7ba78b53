/*
 * Keeps a note beside the number list in step with the marker chosen there: LoadExtras adds the
 * empty note, and ChoiceChanged fills it.
 */
#include "MarkerDialogModel.h"

#include <core/ui/SpecialMarkerNote.h>

#include <charconv>

namespace qm {

namespace {
constexpr int kDescriptionLabel = 64720;
}  // namespace

void MarkerDialogModel::LoadExtras(const CItemBase& /*block*/, const CFBDProgram& /*program*/) {
  m_nNote = AddNote(kDescriptionLabel, {});
}

bool MarkerDialogModel::ChoiceChanged() {
  const std::string name = At(NumberField()).kind == BlockDialogField::Kind::Choice ? At(NumberField()).value : "";
  int number = 0;
  // The last two characters are read as hex: "M31" gives 49, so note 48 is looked up. With no
  // listed name the lookup gets -1.
  if (name.size() >= 2) std::from_chars(name.data() + name.size() - 2, name.data() + name.size(), number, 16);
  std::string note = SpecialMarkerNote(number - 1);
  if (note == At(m_nNote).value) return false;
  At(m_nNote).value = std::move(note);
  return true;
}

}  // namespace qm
