#include "CSimToolSet.h"

#include "CATInputToolDlg.h"
#include "CAnalogInputSimDlg.h"
#include "CExtAnalogInputToolDlg.h"
#include "CHSInputToolDlg.h"
#include "CIOLinkToolDlg.h"
#include "CInputStatusToolDlg.h"

#include <core/model/CLADProgram.h>

#include <array>

namespace qm::gui {

namespace {
/// A window and the program's flag that reopens it at the next simulation start.
struct FlaggedTool {
  CSimToolWindow* window;
  int CProgramBase::*flag;
};

std::array<FlaggedTool, 5> FlaggedTools(CSimToolSet& set) {
  return {{{&set.AnalogTool(), &CProgramBase::m_bAnalogToolOpen},
           {&set.InputTool(), &CProgramBase::m_bInputToolOpen},
           {&set.TemperatureTool(), &CProgramBase::m_bAtToolOpen},
           {&set.ExtAnalogTool(), &CProgramBase::m_bExtAnalogToolOpen},
           {&set.HsInputTool(), &CProgramBase::m_bHsToolOpen}}};
}
}  // namespace

CSimToolSet::CSimToolSet(QWidget* parent)
    : m_analog(std::make_unique<CAnalogInputSimDlg>(m_tools, parent)),
      m_inputs(std::make_unique<CInputStatusToolDlg>(m_tools, parent)),
      m_temperature(std::make_unique<CATInputToolDlg>(m_tools, parent)),
      m_extAnalog(std::make_unique<CExtAnalogInputToolDlg>(m_tools, parent)),
      m_hsInput(std::make_unique<CHSInputToolDlg>(m_tools, parent)),
      m_ioLink(std::make_unique<CIOLinkToolDlg>(m_tools, parent)) {
  m_tools.SetRefreshListener([this] {
    m_inputs->Refresh();
    m_ioLink->Refresh();
  });
}

CSimToolSet::~CSimToolSet() {
  // The windows refer to the tools: they go first.
  m_tools.SetRefreshListener({});
  m_ioLink.reset();
  m_hsInput.reset();
  m_extAnalog.reset();
  m_temperature.reset();
  m_inputs.reset();
  m_analog.reset();
}

void CSimToolSet::CloseAll() {
  CLADProgram* program = m_tools.Program();
  for (const FlaggedTool& tool : FlaggedTools(*this)) {
    if (program != nullptr) program->*tool.flag = tool.window->isVisible() ? 1 : 0;
    tool.window->HideTool();
  }
  m_ioLink->HideTool();
}

void CSimToolSet::ReopenFlagged() {
  const CLADProgram* program = m_tools.Program();
  if (program == nullptr) return;
  for (const FlaggedTool& tool : FlaggedTools(*this)) {
    if (program->*tool.flag != 0) tool.window->ShowTool();
  }
}

}  // namespace qm::gui
