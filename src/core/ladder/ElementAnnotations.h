#ifndef QM_CORE_LADDER_ELEMENTANNOTATIONS_H
#define QM_CORE_LADDER_ELEMENTANNOTATIONS_H

// The texts of the function boxes, one painter per element kind. Each draws on
// the box's canvas what the element shows while editing (its stored parameters)
// or while monitored or simulated (its live values). The caller has checked
// that the element number lies inside the kind's table.

namespace qm {

struct AnnotationContext;

// Timers, counters, clocks, comparators, filters, I/O links, HMI/Text, PWM and
// the shift register.
void DrawTimerTexts(AnnotationContext& cx);
void DrawCounterTexts(AnnotationContext& cx);
void DrawClockTexts(AnnotationContext& cx);
void DrawComparatorTexts(AnnotationContext& cx);
void DrawFilterTexts(AnnotationContext& cx);
void DrawLinkTexts(AnnotationContext& cx);
void DrawHmiTexts(AnnotationContext& cx);
void DrawPwmTexts(AnnotationContext& cx);
void DrawShiftTexts(AnnotationContext& cx);

}  // namespace qm

#endif
