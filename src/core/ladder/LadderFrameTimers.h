#ifndef QM_CORE_LADDER_LADDERFRAMETIMERS_H
#define QM_CORE_LADDER_LADDERFRAMETIMERS_H

#include <core/ui/FrameTimerTable.h>

#include <array>

namespace qm {

/// The ladder frame's timers: every id and period in one table. Ids outside
/// the table do nothing when they fire; 1000 + n are the simulation rules'.
namespace FrameTimer {

inline constexpr int kScan = 1;          ///< simulation scan
inline constexpr int kSimTick = 2;       ///< simulated timer tick
inline constexpr int kCounterWindow = 5; ///< counter in mode 8
inline constexpr int kKeepAlive = 6;
inline constexpr int kHmiStart = 7;
inline constexpr int kBlink = 10;
inline constexpr int kReadAll = 11;
inline constexpr int kWriteAll = 12;
inline constexpr int kRunAfterRead = 13;
inline constexpr int kPwm1 = 14;
inline constexpr int kMonitorStart = 15;
inline constexpr int kPwm2 = 19;
inline constexpr int kMonitorPoll = 101;
inline constexpr int kSdPoll = 102;
inline constexpr int kTransferPoll = 103;  ///< a running transfer's progress and end
inline constexpr int kFirstRule = 1000;

using Entry = FrameTimerEntry;

// clang-format off
inline constexpr std::array<Entry, 15> kTable = {{
    {kScan,           400,  false},
    {kSimTick,        400,  false},
    {kCounterWindow,  500,  false},
    {kKeepAlive,      400,  false},
    {kHmiStart,       25,   true},
    {kBlink,          700,  false},
    {kReadAll,        200,  true},
    {kWriteAll,       400,  true},
    {kRunAfterRead,   400,  true},
    {kPwm1,           400,  false},
    {kMonitorStart,   1000, true},
    {kPwm2,           400,  false},
    {kMonitorPoll,    800,  false},
    {kSdPoll,         500,  true},
    {kTransferPoll,   50,   false},
}};
// clang-format on

/// The keep-alive's period right after the monitor start.
inline constexpr int kKeepAliveFastMs = 100;
/// Timer 7's period while monitoring.
inline constexpr int kHmiStartMonitoringMs = 20;
/// Timer 10's period for the Write command in panel mode.
inline constexpr int kBlinkFastMs = 400;

/// The table's period of an id; 0 for an id not in the table.
constexpr int PeriodOf(int id) noexcept { return TimerPeriodIn(kTable, id); }

constexpr bool IsKnown(int id) noexcept { return PeriodOf(id) != 0 || id >= kFirstRule; }

}  // namespace FrameTimer

}  // namespace qm

#endif
