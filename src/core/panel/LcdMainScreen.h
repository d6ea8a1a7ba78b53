#ifndef QM_CORE_PANEL_LCDMAINSCREEN_H
#define QM_CORE_PANEL_LCDMAINSCREEN_H

#include <core/model/ElementStates.h>
#include <core/platform/Clock.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class LcdBuffer;

/// The status pages of a view: the ladder's, or the FBD view's ten (I/O,
/// expansions, M01..M3F, N01..N3F, A01..A04, A05..A08, AT, AQ).
enum class MainScreenPages { Ladder, Fbd };

/// What the main screen shows, read from the program on the user interface thread.
struct MainScreenSource {
  MainScreenPages pages = MainScreenPages::Ladder;
  std::string_view expansionLabel = "EXT";
  bool clampCurrent = true;              ///< A05..A08 in mA stop at 20.00
  /// The FBD view's AQ rows while nothing runs: five characters from column 6
  /// per row (an operand name or the preset); none: from aqParamTexts.
  std::optional<std::array<std::string, 4>> aqIdleCells;
  int statusPage = 0;
  int hmiCount = 0;
  int hmiPage = 0;
  bool running = false;            ///< simulator or monitor on
  bool currentGeneration = true;
  int lcdLanguage = 1;
  const ElementStates* states = nullptr;
  int expansionModules = 0;
  int deviceExpansions = 0;
  bool zKeys = false;              ///< the panel keys act as Z01..Z04
  bool currentMode = false;        ///< A05..A08 measure current
  bool fahrenheit = false;
  std::array<float, 8> analogInputs{};
  std::array<float, 4> temperatures{};   ///< degrees Celsius
  std::array<float, 4> analogOutputs{};
  std::array<int, 4> aqKinds{};          ///< 1 and 3 are current outputs
  /// Parameter texts of AQ01..AQ04 (width 6, newer encoding) and whether the
  /// parameter is a constant (its first byte zero).
  std::array<std::string, 4> aqParamTexts;
  std::array<bool, 4> aqConstant{};
  LocalDateTime now;                     ///< the PC's clock, or the relay's when linked
};

/// What rendering the main screen leaves besides the buffer.
struct MainScreenResult {
  int cursorCell = 0;
  bool hmiPage = false;  ///< an HMI/Text page is due instead of a status page
};

/// The main screen shows an HMI/Text page, not a status page: a coil is on and
/// the pages' cycle stands on an HMI page (past 31 it stands on a status page).
bool MainScreenShowsHmiPage(int hmiCount, int hmiPage) noexcept;

/// Writes the main screen into the buffer (cleared first): status page
/// statusPage, or nothing but a cleared buffer when an HMI/Text page is due.
MainScreenResult RenderLcdMainScreen(LcdBuffer& lcd, const MainScreenSource& source);

/// Whose weekday names: the FBD view spells Tuesday and Thursday out in four
/// letters where the ladder view writes three letters and a point.
enum class WeekdayLabels { Ladder, Fbd };

/// Writes the name of a weekday (0 = Sunday) in an LCD language: four cells
/// from cellA, or one glyph at cellA and one at cellB, as the language writes it.
/// A language outside 1..10 writes Saturday's four cells and no other day.
void WriteWeekdayGlyphs(LcdBuffer& lcd, int language, int weekday, int cellA, int cellB,
                        WeekdayLabels labels = WeekdayLabels::Ladder);

/// Writes the two-glyph abbreviation of a weekday (0 = Sunday) in an LCD
/// language into two cells; Saturday has one pair in every language but 8 to
/// 10. Nothing for a weekday outside 0..6 or another day in a language outside
/// 1..10.
void WriteLocalizedLabel(LcdBuffer& lcd, int language, int weekday, int firstCell, int secondCell);

/// The status page the main screen shows for a status page number: the previous
/// generation skips the M40..M7F and N40..N7F maps.
int MainScreenPage(int statusPage, bool currentGeneration) noexcept;
/// Whether the I/O Display Set's hide mask hides a main-screen page (numbered as
/// MainScreenPage gives it): each box's bit hides the page of its group (X/Y,
/// M01..M1F, M20..M3F, N01..N1F, N20..N3F, T, C, R, G, A01..A04, A05..A08, AT,
/// AQ), whichever view or generation numbers its pages. Page 0 and the M40..M7F
/// and N40..N7F maps have no box and always show.
bool MainScreenPageHidden(int screenPage, int hideMask) noexcept;
/// The same for the FBD view's ten status pages; -1 (a blank LCD) outside 0..9.
int FbdMainScreenPage(int statusPage) noexcept;

}  // namespace qm

#endif
