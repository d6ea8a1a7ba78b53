#ifndef QM_CORE_UI_PAINTFACES_H
#define QM_CORE_UI_PAINTFACES_H

// The font faces that the diagrams of both program kinds draw with.

namespace qm::uistyle {

/// The fixed-pitch face of the diagrams (the ladder grid, the FBD blocks'
/// parameter texts); characters it lacks (Chinese) come from the fallback.
inline constexpr const char* kFace = "DejaVu Sans Mono";
/// The platform's default face (an empty face name in a Font).
inline constexpr const char* kDefaultFace = "";

}  // namespace qm::uistyle

#endif
