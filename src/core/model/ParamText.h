#ifndef QM_CORE_MODEL_PARAMTEXT_H
#define QM_CORE_MODEL_PARAMTEXT_H

// The 3-byte encoded parameter values of the ladder parameter tables: a BCD
// constant or a reference to another operand's current value, in the older
// encoding (the first byte's range tells) or the newer one (the first byte's
// high nibble is a source kind). These functions are the one rendering of both
// encodings (ParamDecode.h reads them); they are pure.

#include <core/model/ParamDecode.h>

#include <string>

namespace qm {

/// Display text of an encoded value: a constant of `width` digits (4, 5 or 6)
/// or the referenced operand's name; the older encoding pads short texts to the
/// width. A newer-encoding constant of width 4 is its last four digits (b1, b2).
/// Any other encoding gives an empty text.
std::string FormatParamText(ParamBytes value, int width, int encoding);

/// Two-character prefix of a source kind kept in a nibble: 0 "CV", 1 " F",
/// 2 " V" ... 15 "NQ"; two blanks above 15.
std::string ParamSourcePrefix(unsigned kind);


}  // namespace qm

#endif
