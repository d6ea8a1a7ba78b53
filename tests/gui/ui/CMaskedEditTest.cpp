/*
 * Checks that each masked edit widget behaves like the core model it is built on. A table pairs a
 * widget with a model, and one script is played into both: as key events into the widget, as
 * direct calls into the model. Text and selection must then agree, and the text must also match a
 * literal. Two further tests cover setting text, cutting and the line edit's own shortcuts.
 */
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/CHexMaskEdit.h>
#include <gui/ui/CIntegerEdit.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/CMultiMaskEdit.h>

#include <core/ui/BehaviourEdit.h>
#include <core/ui/CMaskBehaviour.h>
#include <core/ui/CNumberBehaviour.h>
#include <core/ui/DecimalMaskBehaviour.h>
#include <core/ui/HexMaskBehaviour.h>
#include <core/ui/MultiMaskEditModel.h>

#include <support/EditScript.h>

#include <QApplication>
#include <QClipboard>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::gui::tests {
namespace {

using qm::tests::EditInput;

// A constant date keeps the multi-mask edits independent of the day the tests run.
qm::CivilDate fixedToday() {
  return {2024, 5, 17};
}

// Must stay above kCases: the table copies this locale into its model factories during static
// initialization, which follows the order of definition within a file.
const qm::EditLocale kUs = qm::EditLocale::usDefaults();

/// Types the script into the widget as a user would, with QTest key events.
void typeIntoWidget(QWidget& widget, const std::string& script) {
  for (const EditInput& input : qm::tests::parseEditScript(script)) {
    switch (input.type) {
      case EditInput::Type::Char:
        // Backspace is written as a plain character in a script but has to arrive as a key press.
        if (input.ch == '\b') {
          QTest::keyClick(&widget, Qt::Key_Backspace);
        } else {
          QTest::keyClick(&widget, input.ch);
        }
        break;
      case EditInput::Type::Key: {
        const Qt::Key key = input.key == qm::EditKey::Delete ? Qt::Key_Delete
                            : input.key == qm::EditKey::Up   ? Qt::Key_Up
                                                             : Qt::Key_Down;
        QTest::keyClick(&widget, key);
        break;
      }
      case EditInput::Type::Paste:
        // Goes through the real clipboard, so whatever it held before is overwritten.
        QApplication::clipboard()->setText(QString::fromStdString(input.text));
        QTest::keySequence(&widget, QKeySequence::Paste);
        break;
    }
  }
}

// Holds factories rather than ready objects, because the table is filled before main() and a
// QWidget may be built only once a QApplication exists.
struct EditKindCase {
  const char* name;
  std::function<std::unique_ptr<CMaskedEdit>()> widget;
  std::function<std::unique_ptr<qm::MaskedEditModel>()> model;
  const char* script;
  const char* expected;  // the prediction, written out
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const EditKindCase& c, std::ostream* os) {
  *os << c.name;
}

class CMaskedEditTest : public ::testing::TestWithParam<EditKindCase> {};

// Comparing widget and model alone would miss a mistake both share, so the model's text is also
// checked against the expected literal.
TEST_P(CMaskedEditTest, typedTextIsWhatTheCoreFunctionsPredict) {
  const EditKindCase& c = GetParam();
  std::unique_ptr<CMaskedEdit> widget = c.widget();
  widget->show();
  typeIntoWidget(*widget, c.script);

  std::unique_ptr<qm::MaskedEditModel> predicted = c.model();
  qm::tests::runEditScript(*predicted, c.script);
  EXPECT_EQ(widget->text().toStdString(), predicted->GetText()) << c.name;
  // selectionStart() is -1 when nothing is selected, so the cursor position stands in. The
  // selected text is then empty and end equals start.
  const int start = widget->hasSelectedText() ? widget->selectionStart() : widget->cursorPosition();
  const int end = start + static_cast<int>(widget->selectedText().size());
  EXPECT_EQ(start, predicted->selStart()) << c.name;
  EXPECT_EQ(end, predicted->selEnd()) << c.name;
  EXPECT_EQ(predicted->GetText(), c.expected) << c.name;
}

// Returns a factory that keeps its own copies of the arguments, so it can outlive this call and be
// run more than once. B has to be named by the caller; an empty setup is skipped.
template <class B, class... Args>
std::function<std::unique_ptr<qm::MaskedEditModel>()> core(qm::EditRouting routing,
                                                            std::function<void(B&)> setup,
                                                            Args... args) {
  return [=] {
    auto edit = std::make_unique<qm::BehaviourEdit<B>>(routing, args...);
    if (setup) setup(edit->behaviour());
    return std::unique_ptr<qm::MaskedEditModel>(std::move(edit));
  };
}

// In the mask case 1, 2, 3 become "12.3" with the point put in, Delete at the end removes nothing,
// 4 gives "12.34" and the backspace takes it off again. In the decimal case the typed point pads
// the single 5 to "05". In the hex case G is refused.
const EditKindCase kCases[] = {
    {"mask", [] { return std::make_unique<CMaskEdit>("##.##"); },
     core<qm::CMaskBehaviour>({}, {}, std::string("##.##")), "123{Del}4\b", "12.3"},
    {"decimal", [] { return std::make_unique<CDecimalMaskEdit>("##.##"); },
     core<qm::DecimalMaskBehaviour>({}, {}, std::string("##.##")), "5.25", "05.25"},
    {"hex", [] { return std::make_unique<CHexMaskEdit>("##"); },
     core<qm::HexMaskBehaviour>({true, false}, {}, std::string("##")), "aGF", "aF"},
    {"number",
     [] {
       // The third decimal, 1, is dropped, and the minus typed last moves to the front.
       auto w = std::make_unique<CNumberEdit>(9, 2, nullptr, kUs);
       w->SetGroupSize(3);
       return w;
     },
     core<qm::CNumberBehaviour>({}, [](qm::CNumberBehaviour& b) { b.SetGroupSize(3); }, 9, 2,
                                kUs),
     "1234567.891-", "-1,234,567.89"},
    {"integer",
     [] {
       // Five mask places stop the digits at 12345; the sign takes none of them.
       auto w = std::make_unique<CIntegerEdit>(9, nullptr, kUs);
       w->SetMask("#####");
       return w;
     },
     core<qm::CNumberBehaviour>({false, true},
                                [](qm::CNumberBehaviour& b) { b.SetMask("#####"); }, 9, 0, kUs),
     "-123456", "-12345"},
    {"multimask-number",
     [] {
       // One place follows the point, so neither the typed 4 nor the pasted 5 is taken.
       auto w = std::make_unique<CMultiMaskEdit>(nullptr, kUs, fixedToday);
       w->SetMask("###.#");
       return w;
     },
     [] {
       auto m = std::make_unique<qm::MultiMaskEditModel>(kUs, fixedToday);
       m->SetMask("###.#");
       return std::unique_ptr<qm::MaskedEditModel>(std::move(m));
     },
     "12.34{Paste:5}", "12.3"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, CMaskedEditTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "multimask-number" becomes "multimask_number".
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

TEST(CMaskedEditWidget, hexEditValidatesSetTextButNotSetTextDirect) {
  CHexMaskEdit edit("##");
  edit.SetText("1A");
  EXPECT_EQ(edit.text(), "1");
  // The direct call skips the check that cut the text to "1"; the value is then 1 * 16 + 10 = 26.
  edit.SetTextDirect("1A");
  EXPECT_EQ(edit.text(), "1A");
  EXPECT_EQ(CHexMaskEdit::HexTextValue(edit.text()), 26);
}

TEST(CMaskedEditWidget, integerValueAndCutThroughTheBehaviour) {
  CIntegerEdit edit(9, nullptr, kUs);
  edit.SetText("-42");
  EXPECT_EQ(edit.GetValue(), -42);

  CMaskEdit mask("##.##");
  mask.SetText("12.34");
  // Start 1 and length 2 select "2." in "12.34".
  mask.setSelection(1, 2);
  mask.cut();
  EXPECT_EQ(QApplication::clipboard()->text(), "2.");
  EXPECT_EQ(mask.text(), "12.34");  // characters leave a masked text only at its end
  // The control's own editing keys cannot go round the behaviour.
  mask.setCursorPosition(2);
  // In a plain line edit these two keys would delete the word before the cursor and undo the last
  // change.
  QTest::keyClick(&mask, Qt::Key_Backspace, Qt::ControlModifier);
  QTest::keyClick(&mask, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(mask.text(), "12.34");
}

}  // namespace
}  // namespace qm::gui::tests
