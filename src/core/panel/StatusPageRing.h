#ifndef QM_CORE_PANEL_STATUSPAGERING_H
#define QM_CORE_PANEL_STATUSPAGERING_H

namespace qm {

/**
 * @brief The status page after `page` on the ring 0..last, up or down, past
 *        the pages `hidden(page)` hides. Page 0 is always shown, so the walk
 *        ends. Both panels' main screens step their pages through it; each
 *        reads its own I/O Display Set mask.
 */
template <class Hidden>
int StepStatusPageRing(int page, bool up, int last, Hidden hidden) {
  if (up) {
    ++page;
    while (page <= last && hidden(page)) ++page;
    return page > last ? 0 : page;
  }
  --page;
  if (page < 0) page = last;
  while (page > 0 && hidden(page)) --page;
  return page;
}

}  // namespace qm

#endif
