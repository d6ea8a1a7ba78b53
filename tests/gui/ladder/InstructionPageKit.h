#ifndef QM_TESTS_GUI_LADDER_INSTRUCTIONPAGEKIT_H
#define QM_TESTS_GUI_LADDER_INSTRUCTIONPAGEKIT_H

#include <core/ladder/CoilEditorModel.h>
#include <support/TestPaths.h>
#include <core/ladder/LadderElementEditor.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <gui/ladder/CEditContactCoilDlg.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::gui::tests {

/// Programs of the tests read no LCD font.
struct WithoutFontFile {
  WithoutFontFile() { g_pFontFile = nullptr; }
};

/// The coil editor opened on one element of a fresh program, as the ladder
/// view opens it; OK writes into that program.
class InstructionPageKit : private WithoutFontFile {
public:
  explicit InstructionPageKit(std::string edition = "HALM")
      : program(::qm::tests::ShippedCatalogueDir()), dialog(program, std::move(edition)) {
    dialog.m_showRefusal = [this](const EditRefusal& refusal) { refusals.push_back(refusal.text); };
  }

  /// Opens the editor on coil number of a type and returns its page (none
  /// when the editor shows another one).
  template <class Page>
  Page* Open(int type, char letter, int number) {
    dialog.Open({.startLetter = letter, .startType = type, .startNumber = number, .type = type, .number = number});
    dialog.show();
    return qobject_cast<Page*>(dialog.CurrentPage());
  }

  /// OK; whether the editor took it.
  bool Ok() {
    dialog.m_btnOk->click();
    return dialog.result() == QDialog::Accepted;
  }

  static std::vector<std::uint8_t> Record(std::span<const std::uint8_t> table, int size, int index) {
    const auto first = table.begin() + static_cast<std::ptrdiff_t>(size) * index;
    return {first, first + size};
  }

  CLADProgram program;
  CEditContactCoilDlg dialog;
  std::vector<std::string> refusals;
};

/// An entry chosen in a list as the user chooses it.
inline void Choose(QComboBox& list, int entry) {
  list.setCurrentIndex(entry);
  emit list.activated(entry);
  QApplication::processEvents();
}

/// Keys typed over the whole text of a field.
inline void TypeOver(QLineEdit& edit, const char* keys) {
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, keys);
}

/// Saves the page's window for the documentation when QM_SCREENSHOT_DIR names
/// a folder.
inline void SaveScreenshot(QWidget& page, const char* name) {
  const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
  const QString path = QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name));
  ASSERT_TRUE(page.window()->grab().toImage().save(path));
}

}  // namespace qm::gui::tests

#endif
