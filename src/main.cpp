#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QM Studio"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("QM Studio"));
  window.resize(1024, 768);
  window.showMaximized();
  return app.exec();
}
