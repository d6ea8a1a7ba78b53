#ifndef QM_CORE_LADDER_FUNCTIONANNOTATIONS_H
#define QM_CORE_LADDER_FUNCTIONANNOTATIONS_H

// The texts of the function boxes of the arithmetic, control and data elements
// (AS, MD, PI, MX, AR, DR, LG, MU, MV, CV). Their parameters use the newer
// encoding; while monitored or simulated they show live values instead. The
// caller has checked that the element number lies inside the kind's table.

namespace qm {

struct AnnotationContext;

// The arithmetic, control and data elements.
void DrawAddSubTexts(AnnotationContext& cx);
void DrawMulDivTexts(AnnotationContext& cx);
void DrawPidTexts(AnnotationContext& cx);
void DrawMultiplexerTexts(AnnotationContext& cx);
void DrawRampTexts(AnnotationContext& cx);
void DrawDataRegisterTexts(AnnotationContext& cx);
void DrawLogicTexts(AnnotationContext& cx);
void DrawModbusTexts(AnnotationContext& cx);
void DrawMoveTexts(AnnotationContext& cx);
void DrawConversionTexts(AnnotationContext& cx);

}  // namespace qm

#endif
