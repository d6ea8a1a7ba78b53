#include "SpecialMarkerNote.h"

#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

namespace qm {

std::string SpecialMarkerNote(int index) {
  constexpr int kFirstMarkerNote = 0x31 - 1;  // list index of M31
  constexpr int kLastMarkerNote = 0x3F - 1;
  constexpr int kFirstNoteId = 62648;
  constexpr int kFlagNoteId = 62651;
  constexpr int kFirstFlag = 0x34 - 1;
  constexpr int kLastFlag = 0x37 - 1;
  if (index < kFirstMarkerNote || index > kLastMarkerNote) return {};
  if (index >= kFirstFlag && index <= kLastFlag) {
    return FormatMessageText(LoadString(kFlagNoteId), {static_cast<long long>(index - kFirstFlag + 1)});
  }
  // The four flags share one text, so the later markers' texts move up by three.
  const int id = kFirstNoteId + (index < kFirstFlag ? index - kFirstMarkerNote : index - kLastFlag + 3);
  return LoadString(id);
}

}  // namespace qm
