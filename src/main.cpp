/*
 * Starts Qt, initialises the program object, runs the event loop and returns its result.
 */
#include <gui/app/CQM3App.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // One settings file, named after the application: ~/.config/QM Studio/QM Studio.conf.
  QApplication::setApplicationName(QStringLiteral("QM Studio"));
  QApplication::setOrganizationName(QStringLiteral("QM Studio"));
  // Declared after the QApplication, so it is destroyed before it.
  qm::gui::CQM3App theApp;
  const int status = theApp.InitInstance(QCoreApplication::applicationDirPath(), app.arguments().mid(1));
  // A failed start skips both the event loop and ExitInstance.
  if (status != 0) return status;
  const int result = QApplication::exec();
  theApp.ExitInstance();
  return result;
}
