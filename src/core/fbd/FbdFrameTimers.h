#ifndef QM_CORE_FBD_FBDFRAMETIMERS_H
#define QM_CORE_FBD_FBDFRAMETIMERS_H

#include <core/ui/FrameTimerTable.h>

#include <array>

namespace qm {

/// The FBD frame's timers: every id and period in one table. Ids outside the
/// table do nothing when they fire; 1000 + n are the simulation rules'.
namespace FbdFrameTimer {

inline constexpr int kScan = 1;           ///< simulation scan
inline constexpr int kSimTimeBase = 2;    ///< simulated timer clock
inline constexpr int kCounterGate = 5;    ///< counter gate clock (mode 7)
inline constexpr int kKeepAlive = 6;
inline constexpr int kHmiPage = 7;        ///< next HMI page of a held panel key
inline constexpr int kPanelMonitor = 10;  ///< set by the monitor switch; no tick in the frame
inline constexpr int kUpload = 11;
inline constexpr int kDownload = 12;
inline constexpr int kRunAfterRead = 13;
inline constexpr int kMonitorStart = 15;
inline constexpr int kPwm1 = 16;
inline constexpr int kPwm2 = 17;
inline constexpr int kRepaintFast = 100;
inline constexpr int kRepaintSlow = 101;
inline constexpr int kSdPoll = 102;
inline constexpr int kTransferPoll = 103;  ///< a running transfer's progress and end
inline constexpr int kFirstRule = 1000;

using Entry = FrameTimerEntry;

// clang-format off
inline constexpr std::array<Entry, 16> kTable = {{
    {kScan,          400,  false},
    {kSimTimeBase,   400,  false},
    {kCounterGate,   500,  false},
    {kKeepAlive,     400,  false},
    {kHmiPage,       25,   true},
    {kPanelMonitor,  700,  false},
    {kUpload,        200,  true},
    {kDownload,      400,  true},
    {kRunAfterRead,  400,  true},
    {kMonitorStart,  1000, true},
    {kPwm1,          400,  false},
    {kPwm2,          400,  false},
    {kRepaintFast,   800,  false},
    {kRepaintSlow,   4000, false},
    {kSdPoll,        500,  true},
    {kTransferPoll,  50,   false},
}};
// clang-format on

/// Timer 7's period while monitoring.
inline constexpr int kHmiPageMonitoringMs = 20;

/// The table's period of an id; 0 for an id not in the table.
constexpr int PeriodOf(int id) noexcept { return TimerPeriodIn(kTable, id); }

constexpr bool IsKnown(int id) noexcept { return PeriodOf(id) != 0 || id >= kFirstRule; }

}  // namespace FbdFrameTimer

}  // namespace qm

#endif
