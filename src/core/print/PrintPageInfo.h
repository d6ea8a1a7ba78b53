#ifndef QM_CORE_PRINT_PRINTPAGEINFO_H
#define QM_CORE_PRINT_PRINTPAGEINFO_H

#include <core/platform/DrawContext.h>

namespace qm {

/// One page of a print job as the device gives it.
struct PrintPageInfo {
  int page = 1;               ///< 1-based
  int lastPage = 0;           ///< the last page of the range printed; 0: the job's last page
  Rect drawing;               ///< the drawing rectangle in device units
  double pxPerMmX = 600 / 25.4;
  double pxPerMmY = 600 / 25.4;
};

}  // namespace qm

#endif
