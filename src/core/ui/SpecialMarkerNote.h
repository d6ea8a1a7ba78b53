#ifndef QM_CORE_UI_SPECIALMARKERNOTE_H
#define QM_CORE_UI_SPECIALMARKERNOTE_H

#include <string>

namespace qm {

/// The description of the relay's system marker at list index `index` (M31 at
/// 0x30 to M3F at 0x3E); empty for any other marker. The ladder's marker page
/// and the FBD marker dialog show it.
std::string SpecialMarkerNote(int index);

}  // namespace qm

#endif
