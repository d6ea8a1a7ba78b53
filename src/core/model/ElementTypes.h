#ifndef QM_CORE_MODEL_ELEMENTTYPES_H
#define QM_CORE_MODEL_ELEMENTTYPES_H

// The two numberings of ladder operands and the letter tables the parameter
// pages offer. Both numberings are stored in programs and sent to relays, so the
// values are fixed; they stay plain ints because they travel as ints (tool ids,
// record bytes, comment-table kinds).

#include <array>
#include <string_view>

namespace qm {

/// Ladder element type codes: the tool number, the editor tab, the kind of a
/// parameter reference, the simulator's and the device mapping's element kind.
namespace ElemType {
inline constexpr int I = 1;
inline constexpr int X = 2;
inline constexpr int Z = 3;
inline constexpr int Q = 4;
inline constexpr int Y = 5;
inline constexpr int M = 6;
inline constexpr int T = 7;
inline constexpr int C = 8;
inline constexpr int R = 9;
inline constexpr int G = 10;
inline constexpr int D = 11;  ///< edge contact
inline constexpr int H = 12;
inline constexpr int P = 13;
inline constexpr int L = 14;
inline constexpr int HLine = 15;
inline constexpr int VLink = 16;
inline constexpr int DeleteLine = 17;
inline constexpr int InsertLine = 18;
inline constexpr int CommentRow = 19;
inline constexpr int AS = 20;
inline constexpr int MD = 21;
inline constexpr int PI = 22;
inline constexpr int MX = 23;
inline constexpr int AR = 24;
inline constexpr int EmptyCoil = 25;
inline constexpr int N = 26;
inline constexpr int V = 27;
inline constexpr int A = 28;
inline constexpr int AT = 29;
inline constexpr int AQ = 30;
inline constexpr int DR = 31;
inline constexpr int S = 32;
inline constexpr int Enter = 33;
inline constexpr int MU = 34;
inline constexpr int F = 35;
inline constexpr int J = 36;
inline constexpr int K = 37;
inline constexpr int NI = 38;
inline constexpr int NQ = 39;
inline constexpr int LG = 40;
inline constexpr int MV = 41;
inline constexpr int CV = 42;
}  // namespace ElemType

/// Operand kind codes of the comment table (a second numbering, used only by
/// `CElemNote` and its note maps).
namespace NoteKind {
inline constexpr int I = 1;
inline constexpr int X = 2;
inline constexpr int Z = 3;
inline constexpr int Q = 4;
inline constexpr int Y = 5;
inline constexpr int M = 6;
inline constexpr int N = 7;
inline constexpr int T = 8;
inline constexpr int C = 9;
inline constexpr int R = 10;
inline constexpr int G = 11;
inline constexpr int H = 12;
inline constexpr int P = 13;
inline constexpr int L = 14;
inline constexpr int AS = 20;
inline constexpr int MD = 21;
inline constexpr int PI = 22;
inline constexpr int MX = 23;
inline constexpr int AR = 24;
inline constexpr int S = 25;
inline constexpr int DR = 26;
inline constexpr int MU = 27;
inline constexpr int F = 32;
inline constexpr int LG = 33;
inline constexpr int J = 34;
inline constexpr int K = 35;
/// Kinds only the symbol table creates maps for.
inline constexpr int AT = 28;
inline constexpr int AQ = 29;
inline constexpr int A = 30;
inline constexpr int V = 31;
inline constexpr int NI = 36;
inline constexpr int NQ = 37;
/// MV and CV have kinds of their own, so their notes never overwrite those of
/// the M markers and the C counters of the same number; the codes follow the
/// last one the symbol table uses, so NI and NQ notes stay their own too.
inline constexpr int MV = 38;
inline constexpr int CV = 39;
}  // namespace NoteKind

/// Coil prefix bytes (byte 0 of a coil cell) of single-letter outputs.
namespace CoilPrefix {
inline constexpr unsigned char Normal = 7;
inline constexpr unsigned char Set = 226;
inline constexpr unsigned char Reset = 227;
inline constexpr unsigned char Pulse = 'P';
}  // namespace CoilPrefix

/// Input contacts the function-element pages offer: upper case normally open,
/// lower case normally closed.
inline constexpr std::string_view g_strContactLetters = "IXZQYMNTCRGixzqymntcrg";
/// The same with J, K and F.
inline constexpr std::string_view g_strContactLettersExt = "IXZQYMNJKTCRGFixzqymnjktcrgf";

/// Operand families of the parameter pages' choices; pages take slices of it.
inline constexpr std::array<std::string_view, 17> g_strOperandFamilies = {
    "N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR", "NI", "NQ", "F", "CV"};

}  // namespace qm

#endif
