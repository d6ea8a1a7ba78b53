#include <core/device/SwitchedIndexPause.h>

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

/// A home folder of this test process's own: tests run as parallel processes,
/// and settings one of them writes (tool-window places, recent files, the
/// communication settings) must not reach another, nor the developer's own.
class PrivateHome final {
public:
  PrivateHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmgui-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    m_path = pattern;
    setenv("HOME", m_path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;
  ~PrivateHome() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }

  /// Empties the folder: each test case starts from a home of its own although
  /// a suite's cases share one process. The path stays, since Qt keeps the
  /// settings paths it found first.
  void Empty() const {
    std::error_code ec;
    if (m_path.empty()) return;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
  }

private:
  std::string m_path;
};

/// The platform's default style, keeping each standard icon it made: every
/// tool bar, dock and MDI window the tests build asks for its buttons' icons,
/// and the style reads them from image files each time. An icon depends on
/// which it is and the layout direction only, so one made before is the same.
class KeptStandardIcons final : public QProxyStyle {
public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    const Qt::LayoutDirection direction = option != nullptr ? option->direction : QGuiApplication::layoutDirection();
    const int key = static_cast<int>(icon) * 2 + (direction == Qt::RightToLeft ? 1 : 0);
    const auto kept = m_icons.constFind(key);
    if (kept != m_icons.constEnd()) return *kept;
    const QIcon made = QProxyStyle::standardIcon(icon, option, widget);
    m_icons.insert(key, made);
    return made;
  }

private:
  mutable QHash<int, QIcon> m_icons;
};

class FreshHomePerTest final : public ::testing::EmptyTestEventListener {
public:
  explicit FreshHomePerTest(const PrivateHome& home) : m_home(home) {}
  void OnTestStart(const ::testing::TestInfo&) override { m_home.Empty(); }

private:
  const PrivateHome& m_home;
};

}  // namespace

// Widget tests need one application object; they run on the offscreen platform.
int main(int argc, char** argv) {
  const PrivateHome home;
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QApplication::setStyle(new KeptStandardIcons);
  // The simulated relay answers an FBD block's longer reply at once: no pause a block.
  qm::SetSwitchedIndexPause(std::chrono::milliseconds(0));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest(home));
  return RUN_ALL_TESTS();
}
