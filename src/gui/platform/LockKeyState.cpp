#include "LockKeyState.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <dlfcn.h>

namespace qm::gui {

namespace {

/// XkbGetIndicatorState(display, device, state): Status 0 on success.
using IndicatorStateFn = int (*)(Display*, unsigned int, unsigned int*);
constexpr unsigned int kXkbUseCoreKbd = 0x0100;

/// The X11 indicator bits of Caps, Num and Scroll Lock in the usual keymaps.
constexpr std::array<unsigned int, 3> kIndicatorBits = {0x1, 0x2, 0x4};

}  // namespace

LockKeyState::Source LockKeyState::PlatformSource() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")) ? Source::kXModifiers
                                                                                             : Source::kNone;
}

LockKeyState::States LockKeyState::Query() {
  States states;
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return states;
  // The X library the platform plugin loaded, if it did; never loaded here.
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return states;
  const auto query = reinterpret_cast<IndicatorStateFn>(dlsym(library, "XkbGetIndicatorState"));
  unsigned int bits = 0;
  if (query != nullptr && query(x11->display(), kXkbUseCoreKbd, &bits) == 0) {
    for (std::size_t i = 0; i < states.size(); ++i) states[i] = (bits & kIndicatorBits[i]) != 0;
  }
  dlclose(library);
  return states;
}

LockKeyState::States LockKeyState::FromKeyEvent(const QKeyEvent& event, Source source) {
  States states;
  if (source != Source::kXModifiers) return states;
  const std::uint32_t mask = event.nativeModifiers();
  states[kCaps] = (mask & kXLockMask) != 0;
  states[kNum] = (mask & kXMod2Mask) != 0;
  // The lock key's press turns its lock; its release says nothing sure (the
  // mask is taken before the key's own change, which a release may still make).
  const bool press = event.type() == QEvent::KeyPress && !event.isAutoRepeat();
  if (event.key() == Qt::Key_CapsLock) states[kCaps] = press ? std::optional(!*states[kCaps]) : std::nullopt;
  if (event.key() == Qt::Key_NumLock) states[kNum] = press ? std::optional(!*states[kNum]) : std::nullopt;
  return states;
}

}  // namespace qm::gui
