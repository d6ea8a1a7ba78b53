/*
 * Lets the user type characters and turns them into glyphs in a painted grid. The model holds
 * slots, cursor and blink state; the grid widget only paints it and passes clicks on, so each
 * change to the model is followed by an update of the grid. OnAdd converts the typed text to GB
 * bytes and hands them to the model together with the LCD font.
 */
#include "CChineseCharDlg.h"

#include "CMessageBoxDlg.h"
#include "DialogFonts.h"
#include "UiText.h"

#include <core/hmi/B2gTable.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>
#include <core/platform/TextCodec.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>
#include <gui/platform/QtTimerHost.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kCaption = 64954;
constexpr int kDisplayGroup = 64955;
constexpr int kAddText = 64956;
constexpr int kClearText = 64957;
constexpr int kCannotOpen = 61551;
constexpr int kGlyphCursor = 163;
}  // namespace

/// The painted grid: clicks pick the cursor slot.
class CChineseCharDlg::GlyphGrid final : public QWidget {
public:
  // The grid keeps a reference to the dialog's model, so it shows changes made from outside once
  // it is updated.
  explicit GlyphGrid(ChineseCharModel& model, QWidget* parent) : QWidget(parent), m_model(model) {
    setObjectName(QStringLiteral("glyphGrid"));
    // Without tracking, move events would arrive only while a button is held, and the cursor shape
    // would not follow the mouse.
    setMouseTracking(true);
    Fit();
  }
  void Fit() {
    // Slots count from 0, so kSlots - 1 is the last cell, and its corner plus a margin sets the
    // size: a corner at 485, 65 would give 500 by 75.
    const Rect last = ChineseCharModel::CellRect(ChineseCharModel::kSlots - 1, m_model.m_wideGrid != 0);
    setFixedSize(last.right + 15, last.bottom + 10);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QtDrawContext dc(painter);
    m_model.Paint(dc);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Repaints only when Pick reports true.
    if (m_model.Pick({event->position().toPoint().x(), event->position().toPoint().y()})) update();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // A negative slot means the mouse is over no cell.
    const bool over = m_model.SlotAt({event->position().toPoint().x(), event->position().toPoint().y()}) >= 0;
    if (over) {
      setCursor(PictureFactory::Cursor(kGlyphCursor));
    } else {
      unsetCursor();
    }
  }

private:
  ChineseCharModel& m_model;
};

CChineseCharDlg::CChineseCharDlg(const LcdFontFile* font, bool bigFive, QWidget* parent)
    : QDialog(parent), m_pFont(font), m_bBigFive(bigFive), m_timers(std::make_unique<QtTimerHost>()) {
  setObjectName(QStringLiteral("CChineseCharDlg"));
  setFont(DialogMonoFont());
  setWindowTitle(TableText(kCaption));
  // Only a default: the member is public and is read at each OnAdd, so a caller may set another
  // path before that.
  m_strTablePath = g_strAppDir + "/" + B2gTable::kFileName;
  auto* layout = new QVBoxLayout(this);
  auto* display = new QGroupBox(TableText(kDisplayGroup), this);
  auto* displayLayout = new QVBoxLayout(display);
  m_grid = new GlyphGrid(m_model, display);
  displayLayout->addWidget(m_grid);
  layout->addWidget(display);
  auto* inputGroup = new QGroupBox(TableText(kCaption), this);
  auto* inputRow = new QHBoxLayout(inputGroup);
  m_input = new QLineEdit(inputGroup);
  m_input->setObjectName(QStringLiteral("edtInput"));
  m_input->setMaxLength(kMostChars);
  auto* add = new QPushButton(TableText(kAddText), inputGroup);
  add->setObjectName(QStringLiteral("btnAdd"));
  // Keeps Add from becoming the default button when it has the focus, so Enter does not add text
  // by that way.
  add->setAutoDefault(false);
  inputRow->addWidget(m_input);
  inputRow->addWidget(add);
  layout->addWidget(inputGroup);
  auto* clear = new QPushButton(TableText(kClearText), this);
  clear->setObjectName(QStringLiteral("btnClear"));
  clear->setAutoDefault(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  // The action role neither accepts nor rejects, so Clear leaves the dialog open.
  buttons->addButton(clear, QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(add, &QPushButton::clicked, this, &CChineseCharDlg::OnAdd);
  connect(clear, &QPushButton::clicked, this, &CChineseCharDlg::OnClear);
  // The handler uses the model and the grid. m_timers is the last member declared and so the first
  // destroyed, which ends the ticks before the model goes; keep that order.
  m_timers->SetTickHandler([this](int) {
    m_model.Blink();
    m_grid->update();
  });
  m_timers->StartTimer(ChineseCharModel::kBlinkTimer, ChineseCharModel::kBlinkMs);
}

CChineseCharDlg::~CChineseCharDlg() = default;

QWidget* CChineseCharDlg::Grid() const noexcept { return m_grid; }

TimerHost& CChineseCharDlg::Timers() noexcept { return *m_timers; }

void CChineseCharDlg::SetWideGrid(bool wide) {
  m_model.m_wideGrid = wide ? 1 : 0;
  // Fit reads the model's grid flag, so the flag has to be set before it.
  m_grid->Fit();
  m_grid->update();
}

void CChineseCharDlg::OnAdd() {
  const std::string typed = m_input->text().toStdString();
  std::string gb;
  // Two ways lead to GB bytes: UTF-8 to Big5 and then through the table, or UTF-8 straight to GBK.
  // The table is loaded anew at each press, so a file put in place later is found without
  // reopening the dialog.
  if (m_bBigFive) {
    B2gTable table;
    const std::optional<std::string> converted =
        table.Load(m_strTablePath) ? table.ToGb2312(Utf8ToBig5(typed)) : std::nullopt;
    if (!converted) {
      // Without the whole table nothing is converted: the text stays to be added later.
      CMessageBoxDlg::Show(TableText(kCannotOpen), {}, this);
      return;
    }
    gb = *converted;
  } else {
    gb = Utf8ToGbk(typed);
  }
  // Without a font no glyph is added, yet the field is still cleared below.
  if (m_pFont != nullptr) m_model.AddGb2312(gb, *m_pFont);
  m_input->clear();
  m_grid->update();
}

void CChineseCharDlg::OnClear() {
  m_model.Clear();
  m_grid->update();
}

}  // namespace qm::gui
