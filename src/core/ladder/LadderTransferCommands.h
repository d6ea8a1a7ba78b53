#ifndef QM_CORE_LADDER_LADDERTRANSFERCOMMANDS_H
#define QM_CORE_LADDER_LADDERTRANSFERCOMMANDS_H

#include "LadderTransferJobs.h"

#include <core/device/DeviceCommandHost.h>
#include <core/device/DeviceReplies.h>
#include <core/model/LadWriteChecks.h>

#include <optional>
#include <string>

namespace qm {

class CDeviceProtocol;
class CLADProgram;

/**
 * @brief What the Write and Read commands need of the ladder frame and its
 *        windows: messages, questions, the password dialog, the keep-alive
 *        and panel timers and the project document.
 *
 * Called on the user interface thread only.
 */
class TransferCommandHost {
 public:
  virtual ~TransferCommandHost() = default;

  /// A message box (string-table text or fixed text).
  virtual void ShowMessage(const CheckMessage& message) = 0;
  /// A yes/no question; true for Yes.
  virtual bool AskYesNo(int textId, const std::string& text) = 0;
  /// The password entry dialog in write or read mode; none when cancelled.
  virtual std::optional<PasswordEntry> EnterPassword(bool writeMode) = 0;
  /// Timer 6, the keep-alive.
  virtual void StopKeepAlive() = 0;
  virtual void StartKeepAlive() = 0;
  /// Timer 10, the panel's blink, in front-panel mode.
  virtual void SetPanelBlink(bool on) = 0;
  /// The project document's modified state and its Save command (false:
  /// nothing was saved).
  virtual bool IsDocumentModified() = 0;
  virtual bool SaveDocument() = 0;
  /// The program is about to give way to the relay's: the windows bound to
  /// it apply (asking) or close, before the save offer.
  virtual void ProgramLeaving() {}
  /// The simulation of the program ends (the Read replaces the program it runs).
  virtual void StopSimulation() {}
  /// The Monitor command (a running relay is monitored, not read).
  virtual void StartMonitor() = 0;
  /// The frame's Run command (the relay a Write stopped is to run again).
  virtual void RunRelay() = 0;
  /// The frame's Stop command (a running relay is stopped before a Write);
  /// false when the relay did not take the stop.
  virtual bool StopRelay() = 0;
  /// The transfer's progress window.
  virtual void HideProgress() = 0;
};

/// What the Read command learnt of the relay: the program takes it with the
/// relay's program, and keeps its own when the read-all does not end well.
struct RelayReadFacts {
  int modelCode = 0;               ///< the device model code "MR" reported
  int language = 0;                ///< LCD menu language of "SR" (its M retention the read-all reads)
  std::optional<LcdSettings> lcd;  ///< "SRU", when the relay was asked
};

/// Whether a command prepared its transfer.
struct PreparedTransfer {
  bool start = false;       ///< start the write-all or read-all (timer 12 or 11)
  bool monitor = false;     ///< Read: the relay runs, monitoring was started instead
  bool wasRunning = false;  ///< Write: the command stopped a running relay
  std::optional<RelayReadFacts> relay;  ///< Read: what the relay reported
};

/**
 * The Write command up to its transfer: checks that the program can be
 * written to the linked relay (monitoring, generation and version checks,
 * duplicate coils, nesting, the relay's model), stops a running relay when
 * the user agrees, switches a relay in FBD mode to ladder, opens a relay with
 * a password, asks before data is lost, checks that every value of the image
 * fits its frame, then sends the module settings, clears the relay's program
 * and leaves the write-busy flag set for the write-all. On every way out
 * that does not start the write-all the write-busy flag is clear and the
 * keep-alive runs again while the program is online.
 */
PreparedTransfer PrepareLadderWrite(CLADProgram& program, CDeviceProtocol& protocol,
                                    TransferCommandHost& host);

/**
 * The Read command up to its transfer: the relay must be in ladder mode, a
 * password must open it, a running relay is monitored instead; offers to
 * save the project, reads the relay's model and language settings (into the
 * result, not the program) and sets the read-busy flag for the read-all.
 */
PreparedTransfer PrepareLadderRead(CLADProgram& program, CDeviceProtocol& protocol,
                                   TransferCommandHost& host);

/**
 * After the write-all: the module version its query read, the message of its
 * end (61708 or the failure naming its group), the offer to start a relay
 * that was running (Yes runs the frame's Run command); the write-busy flag is
 * cleared and the keep-alive runs again while online, whatever the outcome.
 */
void FinishLadderWrite(CLADProgram& program, TransferCommandHost& host, const WriteAllOutcome& outcome,
                       bool wasRunning);

/// The read-all's context: the program's, with the model the relay reported
/// (its groups follow the relay's functions).
ImageContext ReadContextOf(const CLADProgram& program, int headerStation, const std::optional<RelayReadFacts>& relay);

/**
 * After the read-all: when every group arrived the program takes the relay's
 * model, the image replaces the program's data and the relay's language
 * settings follow, and the result is true (the caller marks the document
 * modified and lays the view out again); otherwise the program, its model
 * and settings stay as they were and a message names the group. The
 * read-busy flag is cleared either way.
 */
bool FinishLadderRead(CLADProgram& program, TransferCommandHost& host, const ReadAllOutcome& outcome,
                      const std::optional<RelayReadFacts>& relay);

}  // namespace qm

#endif
