#ifndef QM_TESTS_GUI_FBD_FBDDIALOGTESTING_H
#define QM_TESTS_GUI_FBD_FBDDIALOGTESTING_H

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::tests {

/// Acts on the modal dialog of class D once it runs (the form classes have no
/// meta-object of their own).
template <class D>
void WhenDialog(std::function<void(D&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

/// Answers a modal dialog of class D should one run before the event loop's
/// next pass; the flag tells whether one came. Flush with processEvents when
/// none is expected.
template <class D>
std::shared_ptr<bool> AnswerIfAsked(std::function<void(D&)> act) {
  auto came = std::make_shared<bool>(false);
  QTimer::singleShot(0, [act, came] {
    auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    *came = true;
    act(*dialog);
  });
  return came;
}

/// The dialog's picture in QM_SCREENSHOT_DIR/fbd-dialogs, named by its class.
inline void SaveDialog(QDialog& dialog) {
  const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  const QString dir = QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("fbd-dialogs"));
  ASSERT_TRUE(QDir().mkpath(dir));
  ASSERT_TRUE(dialog.grab().toImage().save(QDir(dir).filePath(dialog.objectName() + QStringLiteral(".png"))));
}

}  // namespace qm::tests

#endif
