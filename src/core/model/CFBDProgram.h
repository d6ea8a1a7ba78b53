#ifndef QM_CORE_MODEL_CFBDPROGRAM_H
#define QM_CORE_MODEL_CFBDPROGRAM_H

#include <core/model/CItemList.h>
#include <core/model/CProgramBase.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace qm {

/**
 * @brief One FBD program of a project: its blocks, page and display settings, the
 *        value tables its blocks show, and the working state that the editor, the
 *        simulator, the transfer and the emulated panel keep with it.
 *
 * The base's members serve under their built names: the analog input table's entry
 * n (n = 1..8) is m_afSimAnalog[n - 1], the model number m_nModelNumber, the
 * station number m_nStationNo, the user glyphs m_aUserGlyphs. Pins, wires and notes
 * and their undo stacks join with their own classes.
 */
class CFBDProgram final : public CProgramBase {
public:
  // Constants
  /// The capacity of function blocks that CountFunctionBlocks measures against.
  static constexpr int kFunctionBlockCapacity = 500;
  static constexpr int kAnalogChannels = 8;
  static constexpr int kNetAiChannels = 31;
  static constexpr int kNqChannels = 15;

  // Constructors / Destructor
  /// Reads the catalogue of the current generation from the program folder.
  CFBDProgram();
  /// Reads the catalogue from the given folder.
  explicit CFBDProgram(std::string catalogueFolder);
  ~CFBDProgram() override;

  // General methods
  /// Number of function blocks (the measure against the 500-block capacity).
  /// Changes nothing; the caller keeps the result in m_nFunctionBlockCount.
  int CountFunctionBlocks() const noexcept;
  /// Whether a block of this type counts against the capacity.
  static bool IsFunctionBlockType(int type) noexcept;

  // Data: emulated panel (defaults only; the panel gives them their meaning)
  int m_nArrangeBottomRow = 0;
  std::deque<std::string> m_aPanelNumbers;
  std::array<int, 12> m_anPanelRegisters{0, 0, 0, 0, -1, 1, 0, 0, 0, 0, 0, 8};
  std::deque<std::string> m_aPanelTimerNames;
  std::deque<std::string> m_aPanelBlockNames;
  CItemList m_PanelBlocks;
  std::array<std::string, 2> m_astrPanelTexts;
  int m_nHmiState = 0;
  std::array<int, 64> m_anHmiCells{};
  int m_nPanelCursor = 0;
  std::uint8_t m_bDiagramMode = 1;
  CItemBase* m_pPanelBlock = nullptr;  ///< a block of m_Blocks, never owned
  std::unique_ptr<CItemBase> m_pPanelEditBlock;
  int m_nPanelField = 0;
  int m_nPanelLock = 0;
  std::deque<int> m_aPanelValues;
  std::array<int, 2> m_anPanelWords{};

  // Data: view
  float m_fViewZoom = 0.8f;

  // Data: settings block
  int m_nPageRows = 1;
  std::array<int, kAnalogChannels> m_anAnalogGain{10, 10, 10, 10, 10, 10, 10, 10};
  std::array<int, kAnalogChannels> m_anAnalogOffset{};
  std::array<int, kAnalogChannels> m_anAnalogSign{};
  std::array<std::string, 6> m_astrTitle;
  int m_nPageColumns = 1;
  std::array<int, 40> m_anExtSettings{};

  // Data: blocks and value tables (entry n - 1 belongs to channel n)
  CItemList m_Blocks;
  std::array<float, kAnalogChannels> m_afVValue{};
  std::array<int, kAnalogChannels> m_anAtValue{};
  std::array<int, kAnalogChannels> m_anAqValue{};
  std::array<int, 64> m_anTransferWork{};
  std::array<int, kNetAiChannels> m_anNetAiValue{};
  std::array<int, kNqChannels> m_anNqValue{};
  std::uint8_t m_bShowRunValues = 0;
  int m_nFunctionBlockCount = 0;
  int m_nMemoryUse = 0;
  int m_nHighSpeedCounters = 0;

  // Data: undo history of blocks and page settings (one snapshot from the start)
  int m_nBlockUndoTop = 0;
  int m_nBlockUndoPos = 0;
  std::deque<CItemList> m_aBlockUndo;
  int m_nSettingUndoTop = 0;
  int m_nSettingUndoPos = 0;
  std::deque<int> m_aRowsUndo;
  std::deque<int> m_aColumnsUndo;

  // Data: transfer, connection check, arrangement message, simulator
  int m_nTransferStep = 1;
  std::deque<std::string> m_aTransferNames;
  int m_nTransferWord1 = 0;
  int m_nTransferWord2 = 0;
  int m_nTransferWord3 = 0;
  std::array<int, 4> m_anTransferCounts{};
  std::array<int, 15> m_anTransferTable{};
  int m_bRebuildDone = 0;
  int m_bLoopRefused = 0;
  /// The message the automatic arrangement has for its caller to show; 0 for none.
  int m_nErrorMessage = 0;
  std::deque<int> m_aSimQueue;
  int m_nSimBlock = -1;
  float m_fSimValue = 0.0f;
  int m_nSimWord1 = 0;
  int m_nSimWord2 = 0;
  std::deque<int> m_aFittingModels;
  std::string m_strPanelKeyText;

private:
  void Construct();
};

}  // namespace qm

#endif
