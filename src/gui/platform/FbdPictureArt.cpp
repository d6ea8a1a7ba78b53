/*
 * Paints the FBD block pictures from the kFamilies table. Find turns a picture id into a table row
 * and a state from 0 to 2; Draw takes that pair, sets up a coordinate system 48 units wide and
 * lays the parts on a transparent pixmap: pin stubs, box, mnemonic and mark. Split points go
 * through DrawSplit alone. Nothing is stored between calls. A new block needs a row in the table,
 * and a case in PinRowsOf as well if evenly spaced inputs and a single output in the middle do not
 * suit it.
 */
#include "FbdPictureArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace qm::gui {

namespace {

using Shape = FbdPictureArt::Shape;
using Mark = FbdPictureArt::Mark;
using Output = FbdPictureArt::Output;

// clang-format off
constexpr std::array<FbdPictureArt::Family, 61> kFamilies{{
  {"I",   Mark::None,        0, Output::Line,     Shape::Square,   {205, 534, 601}},
  {"Q",   Mark::None,        1, Output::Line,     Shape::Square,   {207, 210, 618}},
  {"X",   Mark::None,        0, Output::Line,     Shape::Square,   {219, 552, 628}},
  {"Y",   Mark::None,        1, Output::Line,     Shape::Square,   {221, 222, 629}},
  {"M",   Mark::None,        1, Output::Line,     Shape::Square,   {212, 214, 612}},
  {"N",   Mark::None,        1, Output::Line,     Shape::Square,   {743, 745, 744}},
  {"H",   Mark::None,        1, Output::None,     Shape::Square,   {225, 532, 610}},
  {"S",   Mark::None,        2, Output::Line,     Shape::Square,   {781, 782, 783}},
  {"L",   Mark::None,        1, Output::None,     Shape::Square,   {577, 535, 611}},
  {"Hi",  Mark::None,        0, Output::Line,     Shape::Square,   {630, 631, 632}},
  {"Lo",  Mark::None,        0, Output::Line,     Shape::Square,   {633, 633, 633}},
  {"",    Mark::Pulses,      1, Output::Line,     Shape::Square,   {195, 544, 620}},
  {"RS",  Mark::None,        2, Output::Line,     Shape::Square,   {597, 598, 621}},
  {"",    Mark::RisingStep,  1, Output::Line,     Shape::Square,   {198, 531, 609}},
  {"",    Mark::FallingStep, 1, Output::Line,     Shape::Square,   {199, 530, 608}},
  {"AND", Mark::None,        3, Output::Line,     Shape::Square,   {231, 526, 604}},
  {"AND", Mark::UpArrow,     3, Output::Line,     Shape::Square,   {188, 527, 605}},
  {"NAND",Mark::None,        3, Output::Line,     Shape::Square,   {189, 537, 614}},
  {"NAND",Mark::DownArrow,   3, Output::Line,     Shape::Square,   {190, 538, 613}},
  {"OR",  Mark::None,        3, Output::Line,     Shape::Square,   {191, 541, 617}},
  {"NOR", Mark::None,        3, Output::Line,     Shape::Square,   {192, 539, 615}},
  {"XOR", Mark::None,        2, Output::Line,     Shape::Square,   {193, 553, 627}},
  {"NOT", Mark::None,        1, Output::Line,     Shape::Square,   {194, 540, 616}},
  {"Z",   Mark::None,        0, Output::Line,     Shape::Square,   {227, 251, 252}},
  {"V",   Mark::None,        0, Output::ArrowOut, Shape::Square,   {3007, 3007, 3007}},
  {"MU",  Mark::None,        1, Output::Line,     Shape::Square,   {934, 936, 935}},
  {"BL",  Mark::None,        4, Output::Line,     Shape::Square,   {937, 939, 938}},
  {"J",   Mark::None,        0, Output::Line,     Shape::Square,   {3059, 3057, 3058}},
  {"K",   Mark::None,        1, Output::Line,     Shape::Square,   {3062, 3060, 3061}},
  {"Ni",  Mark::None,        0, Output::ArrowOut, Shape::Square,   {3063, 3065, 3064}},
  {"NQ",  Mark::None,        0, Output::ArrowIn,  Shape::Square,   {3066, 3067, 3068}},
  {"LG",  Mark::None,        1, Output::None,     Shape::Square,   {3071, 3069, 3070}},
  {"MV",  Mark::None,        1, Output::None,     Shape::Square,   {166, 167, 168}},
  {"Ai",  Mark::None,        0, Output::Line,     Shape::Square,   {206, 206, 206}},
  {"HS",  Mark::Pulses,      0, Output::Line,     Shape::Square,   {517, 517, 517}},
  {"AT",  Mark::None,        0, Output::Line,     Shape::Square,   {3012, 3036, 3035}},
  {"AQ",  Mark::None,        1, Output::Line,     Shape::Square,   {3010, 3034, 3033}},
  {"DR",  Mark::None,        3, Output::Line,     Shape::Square,   {3011, 3032, 3031}},
  {"",    Mark::None,        1, Output::None,     Shape::SplitIn,  {574, 548, 623}},
  {"",    Mark::None,        0, Output::Line,     Shape::SplitOut, {575, 549, 624}},
  {"CV",  Mark::None,        6, Output::Line,     Shape::Tall,     {164, 169, 165}},
  {"T",   Mark::None,        2, Output::Line,     Shape::Square,   {200, 550, 625}},
  {"TR",  Mark::None,        3, Output::Line,     Shape::Square,   {234, 551, 626}},
  {"TT",  Mark::Pulses,      3, Output::Line,     Shape::Square,   {950, 951, 952}},
  {"SW",  Mark::None,        4, Output::Line,     Shape::Square,   {3045, 3047, 3046}},
  {"C",   Mark::None,        4, Output::Line,     Shape::Square,   {201, 528, 606}},
  {"C1k", Mark::Pulses,      5, Output::Line,     Shape::Square,   {515, 529, 607}},
  {"CAB", Mark::None,        3, Output::Line,     Shape::Square,   {3048, 3050, 3049}},
  {"RTC", Mark::None,        1, Output::Line,     Shape::Square,   {202, 546, 622}},
  {"A<>", Mark::None,        4, Output::Line,     Shape::Square,   {203, 523, 602}},
  {"A=",  Mark::None,        3, Output::Line,     Shape::Square,   {245, 525, 603}},
  {"PWM", Mark::Pulses,      4, Output::Line,     Shape::Square,   {230, 543, 619}},
  {"PTO", Mark::Pulses,      1, Output::Line,     Shape::Square,   {3037, 3039, 3038}},
  {"FLT", Mark::None,        2, Output::Line,     Shape::Square,   {3051, 3053, 3052}},
  {"AVG", Mark::None,        3, Output::Line,     Shape::Square,   {3056, 3054, 3055}},
  {"AS",  Mark::None,        4, Output::Line,     Shape::Square,   {882, 3022, 3021}},
  {"MD",  Mark::None,        4, Output::Line,     Shape::Square,   {888, 3024, 3023}},
  {"AR",  Mark::None,       10, Output::Line,     Shape::Tall,     {3009, 3030, 3029}},
  {"AR2", Mark::None,        9, Output::Line,     Shape::Tall,     {3040, 3042, 3041}},
  {"PID", Mark::None,        7, Output::Line,     Shape::Tall,     {3008, 3028, 3027}},
  {"MX",  Mark::None,        7, Output::Line,     Shape::Tall,     {908, 3026, 3025}},
}};
// clang-format on

const QColor kBoxBlue(0, 0, 160);
const QColor kStub(0, 0, 0);
// Indexed by the state, in the same order as Family::ids.
const std::array<QColor, 3> kStateColours{QColor(255, 255, 0), QColor(0, 200, 0),
                                          QColor(255, 0, 255)};

/// The picture's own height in its 48-unit-wide drawing coordinates.
int UnitHeight(Shape shape) {
  switch (shape) {
    case Shape::Tall: return 96;
    case Shape::SplitIn:
    case Shape::SplitOut: return 24;
    case Shape::Square:
    default: return 48;
  }
}

/// Where the program puts a family's pins, in block units down a block 60
/// units high (120 for the tall ones), so that a stub is drawn where its pin
/// is hit and wired: the outputs (the first the ON/OFF one, then the value
/// outputs), and the inputs as a step (the n-th input n steps down) or a list.
struct PinRows {
  // Never empty in what PinRowsOf returns, as DrawStubs reads the first entry even for a family
  // without an output line.
  std::vector<qreal> outputs;
  qreal inputStep = 0;
  // Takes precedence over inputStep for each input it has an entry for.
  std::vector<qreal> inputs{};
};

// Picks the pin rows by the family's off-state id, the first of the three, because mnemonics
// cannot serve as a key: some are empty, and "AND" and "NAND" each stand in two rows of the table.
// Changing an off-state id in the table therefore means changing its case here too. Families
// without a case get evenly spread inputs.
PinRows PinRowsOf(const FbdPictureArt::Family& family) {
  const bool tall = family.shape == Shape::Tall;
  // The function blocks whose value outputs sit below the ON/OFF one.
  const std::vector<qreal> valued{20, 40};
  const std::vector<qreal> tallValued{45, 75};
  switch (family.ids[0]) {
    case 200: return {valued, 20};                  // timer T
    case 234: return {valued, 15};                  // timer TR
    case 950: return {{15, 30, 45}, 15};            // two timers in one block
    case 3045: return {valued, 12};                 // timer SW
    case 201: case 3048: return {valued, 12};       // counters, A/B phase
    case 515: return {valued, 0, {3.75, 15, 27.5, 40, 52.5}};  // counter on the 1 kHz inputs
    case 3011: return {valued, 20};                 // DR
    case 882: case 888: return {valued, 12};        // AS, MD
    case 3051: return {valued, 20};                 // filter
    case 3056: return {valued, 15};                 // averaging filter
    case 203: return {{30}, 12};                    // comparator with four inputs
    case 245: return {{30}, 15};                    // comparator with three inputs
    case 3037: return {{30}, 12};                   // PWM pulse train: spaced as a PWM
    // The division is done on integers before the cast, so the step is a whole number: ten inputs
    // give 130 / 11 = 11 with the last pin at 110, nine give 130 / 10 = 13 with the last at 117,
    // both within the 120 units of a tall block.
    case 3009: case 3040: return {tallValued, static_cast<qreal>(130 / (family.inputs + 1))};  // ramp
    default: break;
  }
  // Six inputs give 120 / 7 = 17, rounded down, so the last pin sits at 102; seven give 15 and end
  // at 105.
  if (tall) return {tallValued, static_cast<qreal>(120 / (family.inputs + 1))};
  // Two inputs give a step of 20 and so rows 20 and 40; four give 12 and rows 12, 24, 36 and 48.
  // The output sits halfway down.
  return {{30}, static_cast<qreal>(60 / (family.inputs + 1))};
}

// Draws the pin stubs left and right of the box. The rows come in block units and the painter
// works in picture units, so each is multiplied by 48 / 60 or 96 / 120, which is 0.8 in both
// cases: an output at 30 is drawn at 24, the middle of a square picture.
void DrawStubs(QPainter& p, const FbdPictureArt::Family& family, const QColor& colour, int height) {
  const PinRows rows = PinRowsOf(family);
  const qreal scale = height / (family.shape == Shape::Tall ? 120.0 : 60.0);
  p.setPen(QPen(kStub, 2));
  for (int i = 0; i < family.inputs; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Input i counts from zero and the step from one, so the first pin lies one full step below
    // the top edge and not on it.
    const qreal y = (at < rows.inputs.size() ? rows.inputs[at] : rows.inputStep * (i + 1)) * scale;
    p.drawLine(QPointF(0, y), QPointF(8, y));
  }
  // Only families with an output line have value outputs drawn; the loop starts at 1 because entry
  // 0 is the ON/OFF output handled below.
  if (family.output == Output::Line) {
    // The value outputs in black, the ON/OFF one in the state's colour, last.
    for (std::size_t i = 1; i < rows.outputs.size(); ++i)
      p.drawLine(QPointF(40, rows.outputs[i] * scale), QPointF(48, rows.outputs[i] * scale));
  }
  const qreal mid = rows.outputs.front() * scale;
  p.setPen(QPen(colour, 2));
  // The arrow heads are filled polygons, so the brush needs the state's colour as well as the pen.
  p.setBrush(colour);
  switch (family.output) {
    case Output::Line: p.drawLine(QPointF(40, mid), QPointF(48, mid)); break;
    case Output::ArrowOut:
      p.drawPolygon(QPolygonF{QPointF(40, mid - 6), QPointF(47, mid), QPointF(40, mid + 6)});
      break;
    // This arrow sits on the input side, at x 1 to 8, and points into the box; ArrowOut sits at x
    // 40 to 47 and points away from it.
    case Output::ArrowIn:
      p.drawPolygon(QPolygonF{QPointF(1, mid - 6), QPointF(8, mid), QPointF(1, mid + 6)});
      break;
    case Output::None:
    default: break;
  }
}

// Draws the small waveform or arrow inside the box. Units count downwards, so a smaller y is
// higher in the picture.
void DrawMark(QPainter& p, Mark mark, const QColor& colour, bool withText) {
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  // With a mnemonic above it the pulse train moves down by 6 units and spans y 28 to 38, clear of
  // the text area that ends at 26. Only the pulses use this; the other marks have fixed places.
  const qreal base = withText ? 38 : 32;
  switch (mark) {
    case Mark::Pulses:
      p.drawPolyline(QPolygonF{QPointF(12, base), QPointF(15, base), QPointF(15, base - 10),
                               QPointF(20, base - 10), QPointF(20, base), QPointF(26, base),
                               QPointF(26, base - 10), QPointF(31, base - 10), QPointF(31, base),
                               QPointF(36, base)});
      break;
    case Mark::RisingStep:
    case Mark::FallingStep: {
      // The upper trace is the input edge, going from 22 to 12 when rising and from 12 to 22 when
      // falling. The lower trace is the same for both: one short pulse centred below the edge.
      const bool rising = mark == Mark::RisingStep;
      p.drawPolyline(QPolygonF{QPointF(12, rising ? 22 : 12), QPointF(24, rising ? 22 : 12),
                               QPointF(24, rising ? 12 : 22), QPointF(36, rising ? 12 : 22)});
      p.drawPolyline(QPolygonF{QPointF(12, 38), QPointF(22, 38), QPointF(22, 30), QPointF(26, 30),
                               QPointF(26, 38), QPointF(36, 38)});
      break;
    }
    case Mark::UpArrow:
    case Mark::DownArrow: {
      const bool up = mark == Mark::UpArrow;
      p.drawLine(QPointF(24, 30), QPointF(24, 40));
      // The two barbs lie 4 units behind the tip: at 34 for a tip at 30, at 36 for a tip at 40.
      p.drawPolyline(QPolygonF{QPointF(20, up ? 34 : 36), QPointF(24, up ? 30 : 40),
                               QPointF(28, up ? 34 : 36)});
      break;
    }
    case Mark::None:
    default: break;
  }
}

// Centres the mnemonic in the box. A mark below limits the text to y 6 to 26; without one the text
// has the whole box height less a margin.
void DrawMnemonic(QPainter& p, const char* text, const QColor& colour, int height, bool withMark) {
  const QString label = QString::fromLatin1(text);
  if (label.isEmpty()) return;
  QFont font = p.font();
  font.setBold(true);
  // The text area is 32 units wide whatever the label, so longer names get smaller letters. Four
  // characters, as in "NAND", are the longest in the table.
  font.setPixelSize(label.size() <= 2 ? 15 : label.size() == 3 ? 11 : 9);
  p.setFont(font);
  p.setPen(colour);
  const QRectF area(8, withMark ? 6 : 4, 32, withMark ? 20 : height - 8);
  p.drawText(area, Qt::AlignCenter, label);
}

// Uses fixed coordinates for a picture 48 by 24 units, with the wire at half height, y 12. SplitIn
// has its wire on the left and a tip on the right; SplitOut has a notch on the left and its wire
// on the right.
void DrawSplit(QPainter& p, Shape shape, const QColor& colour) {
  p.setPen(QPen(colour, 2));
  p.setBrush(kBoxBlue);
  if (shape == Shape::SplitIn) {
    p.drawLine(QPointF(0, 12), QPointF(10, 12));
    p.drawPolygon(QPolygonF{QPointF(10, 3), QPointF(34, 3), QPointF(46, 12), QPointF(34, 21),
                            QPointF(10, 21)});
  } else {
    p.drawPolygon(QPolygonF{QPointF(2, 3), QPointF(38, 3), QPointF(38, 21), QPointF(2, 21),
                            QPointF(12, 12)});
    p.drawLine(QPointF(38, 12), QPointF(48, 12));
  }
}

}  // namespace

std::span<const FbdPictureArt::Family> FbdPictureArt::Families() noexcept { return kFamilies; }

// Searches the table row by row and takes the first match. An id shared by several states, such as
// 3007, is therefore found as state 0. On false neither output is written, so callers must test
// the result before using them.
bool FbdPictureArt::Find(int id, const Family** family, int* state) noexcept {
  if (id <= 0) return false;
  for (const Family& f : kFamilies)
    for (int s = 0; s < 3; ++s)
      if (f.ids[static_cast<std::size_t>(s)] == id) {
        *family = &f;
        *state = s;
        return true;
      }
  return false;
}

QSize FbdPictureArt::NativeSize(const Family& family) noexcept {
  return {48, UnitHeight(family.shape)};
}

// Draws in the family's own units and lets the painter scale them to the requested size, so a size
// with other proportions stretches the picture instead of cropping it.
QPixmap FbdPictureArt::Draw(const Family& family, int state, const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  // An empty size gives a pixmap that cannot be painted on, so it is returned before a painter is
  // opened.
  if (size.isEmpty()) return pixmap;
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const int height = UnitHeight(family.shape);
  // A tall picture asked for at 24 x 48 is scaled by 24 / 48 and 48 / 96, so by one half both
  // ways.
  p.scale(size.width() / 48.0, size.height() / static_cast<qreal>(height));
  // A state outside 0 to 2 is moved to the nearest valid one, which keeps the array index in
  // range.
  const QColor& colour = kStateColours[static_cast<std::size_t>(std::clamp(state, 0, 2))];
  // Split points have no box, mnemonic or pin rows, so their drawing ends here; the inputs and
  // output columns of their table rows have no effect on it.
  if (family.shape == Shape::SplitIn || family.shape == Shape::SplitOut) {
    DrawSplit(p, family.shape, colour);
    return pixmap;
  }
  DrawStubs(p, family, colour, height);
  p.setPen(QPen(colour, 2));
  p.setBrush(kBoxBlue);
  // The box is filled, so it has to come before the mnemonic and the mark or it would cover them.
  // Its frame is 2 units thick around x 9 and x 39, reaching from 8 to 40, where the stubs on both
  // sides begin.
  p.drawRect(QRectF(9, 3, 30, height - 6));
  const bool withText = family.mnemonic[0] != '\0';
  DrawMnemonic(p, family.mnemonic, colour, height, family.mark != Mark::None);
  DrawMark(p, family.mark, colour, withText);
  return pixmap;
}

}  // namespace qm::gui
