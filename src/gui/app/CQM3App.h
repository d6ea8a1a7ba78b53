#ifndef QM_GUI_APP_CQM3APP_H
#define QM_GUI_APP_CQM3APP_H

#include <core/app/ShellDocument.h>
#include <core/platform/LcdFontFile.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qm {
class ShellDocument;
}

namespace qm::gui {

class CMainFrame;
class QtDeviceUiHost;
class ShellPrompts;

/**
 * @brief The application object: start-up in a fixed order (edition texts,
 *        edition word as the settings key, program folder, LCD font file,
 *        main window, command-line project) and shutdown.
 */
class CQM3App final {
public:
  /// Exit status of a start-up that could not find its data files.
  static constexpr int kMissingFilesStatus = 2;

  using DocumentFactory = std::function<std::unique_ptr<ShellDocument>()>;

  /// The main window's projects are `CQM3Doc` documents; what they report is
  /// shown through the prompts (the program-wide ones by default).
  explicit CQM3App(ShellPrompts* prompts = nullptr);
  /// `factory` makes the project documents of the main window.
  explicit CQM3App(DocumentFactory factory, ShellPrompts* prompts = nullptr);
  CQM3App(const CQM3App&) = delete;
  CQM3App& operator=(const CQM3App&) = delete;
  ~CQM3App();

  /// Runs start-up for a program folder and the arguments after the program
  /// name; 0 when the main window is up, kMissingFilesStatus (after message
  /// 62448) when "CHS16.FON" cannot be read.
  int InitInstance(const QString& appDir, const QStringList& arguments);
  /// Releases the font file.
  void ExitInstance();

  CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

private:
  /// The mail service and web login settings into their program-wide records.
  static void ReadServiceSettings();
  DocumentFactory m_factory;
  ShellPrompts* m_pPrompts;
  std::unique_ptr<LcdFontFile> m_pFont;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  std::unique_ptr<QtDeviceUiHost> m_pDeviceHost;
};

}  // namespace qm::gui

#endif
