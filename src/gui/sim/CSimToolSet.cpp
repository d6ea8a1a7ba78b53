#include "CSimToolSet.h"

#include "CATInputToolDlg.h"
#include "CAnalogInputSimDlg.h"
#include "CExtAnalogInputToolDlg.h"
#include "CHSInputToolDlg.h"
#include "CIOLinkToolDlg.h"
#include "CInputStatusToolDlg.h"

#include <core/app/ShellCommandIds.h>

namespace qm::gui {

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

CSimToolWindow* CSimToolSet::Window(int commandId) noexcept {
  switch (commandId) {
    case cmd::kAnalogTool: return m_analog.get();
    case cmd::kInputStatusTool: return m_inputs.get();
    case cmd::kAtTool: return m_temperature.get();
    case cmd::kExtAnalogTool: return m_extAnalog.get();
    case cmd::kHsInputTool: return m_hsInput.get();
    case cmd::kIoLinkTool: return m_ioLink.get();
    default: return nullptr;
  }
}

}  // namespace qm::gui
