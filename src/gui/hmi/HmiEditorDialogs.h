#ifndef QM_GUI_HMI_HMIEDITORDIALOGS_H
#define QM_GUI_HMI_HMIEDITORDIALOGS_H

#include <core/model/LcdGlyphs.h>

#include <QString>

#include <array>
#include <optional>
#include <string>

class QPushButton;
class QRect;
class QWidget;

namespace qm::gui {

/// Texts both HMI/Text editors show.
namespace HmiEditorText {
inline constexpr int kCaption = 64200;
inline constexpr int kAnalogSet = 64208;
inline constexpr int kTextInput = 64210;
inline constexpr int kPalettes[3] = {64211, 64212, 64213};
inline constexpr int kEdit = 64214;
inline constexpr int kOk = 64215;
inline constexpr int kCancel = 64216;
inline constexpr int kAdd = 64956;
inline constexpr int kClear = 64957;
inline constexpr int kPhoneNumber = 64958;
}  // namespace HmiEditorText

/// A push button of an editor that Enter does not press.
QPushButton* MakeHmiButton(QWidget& parent, int text, const QRect& at, const char* name);

/// The phone-number dialog over the number; none when cancelled. A page that
/// may hold no phone number gets message 62493 instead.
std::optional<std::string> AskHmiPhoneNumber(QWidget& parent, bool allowed, const std::string& number);

/// The user glyph editor over the 60 glyphs; none when cancelled, else the
/// glyphs and whether one of them was changed.
std::optional<std::pair<std::array<UserGlyph, 60>, bool>> EditHmiUserGlyphs(const std::array<UserGlyph, 60>& glyphs);

/// The question when an editor with changes is closed: CYesNoCancelDlg's answer.
int AskHmiSave(const QString& text, const QString& caption = {});

}  // namespace qm::gui

#endif
