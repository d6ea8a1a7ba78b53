/*
 * Keeps the text, selection and beep count of an edit control and applies messages to them. With a
 * behaviour set, characters and pastes go to it, and so do keys if the routing allows; without
 * one, the default operations edit the text directly. Keys synthesized while a character is
 * handled wait in a queue that typeChar works off afterwards.
 */
#include "MaskedEditModel.h"

#include "CEditBehaviour.h"

#include <algorithm>
#include <utility>

namespace qm {

namespace {
// A synthesized key can synthesize another one; a behaviour never needs more than
// a few, so a longer chain is cut off rather than looping.
constexpr int kMaxSynthesizedKeys = 16;
}  // namespace

MaskedEditModel::MaskedEditModel(EditRouting routing) noexcept : mRouting(routing) {}

MaskedEditModel::~MaskedEditModel() = default;

int MaskedEditModel::takeBeeps() noexcept {
  return std::exchange(mBeeps, 0);
}

void MaskedEditModel::typeChar(char ch) {
  dispatchChar(ch);
  // Takes one key at a time, since handling it may queue more. What is left after 16 is dropped by
  // the clear below, so it cannot run with the next typed character.
  for (int i = 0; i < kMaxSynthesizedKeys && !mSynthesized.empty(); ++i) {
    const char next = mSynthesized.front();
    mSynthesized.pop_front();
    dispatchChar(next);
  }
  mSynthesized.clear();
}

void MaskedEditModel::dispatchChar(char ch) {
  if (mBehaviour) {
    mBehaviour->HandleChar(ch);
  } else if (AcceptsChar(ch)) {
    defaultChar(ch);
  }
}

void MaskedEditModel::keyDown(EditKey key) {
  if (mBehaviour && mRouting.keyDownToBehaviour) {
    mBehaviour->HandleKeyDown(key);
  } else {
    defaultKeyDown(key);
  }
}

void MaskedEditModel::paste(std::string_view clipboard) {
  if (mBehaviour) {
    mBehaviour->HandlePaste(clipboard);
  } else {
    OnPaste(clipboard);
  }
}

std::string MaskedEditModel::cut() {
  // Without this return, Delete on an empty selection would remove the character after the caret.
  if (mSelStart == mSelEnd) return {};
  std::string copied = mText.substr(mSelStart, mSelEnd - mSelStart);
  // The behaviour's Delete rules decide what is actually removed.
  keyDown(EditKey::Delete);
  return copied;
}

void MaskedEditModel::clear() {
  if (mSelStart != mSelEnd) keyDown(EditKey::Delete);
}

void MaskedEditModel::setWindowText(std::string_view text) {
  // The raw text goes in first because MakeValidText takes no argument and, with no behaviour,
  // returns the stored text itself.
  setTextUnchecked(text);
  if (!mRouting.validateSetText) return;
  std::string valid = MakeValidText();
  if (valid != mText) setTextUnchecked(valid);
}

void MaskedEditModel::SetText(std::string_view text) {
  setWindowText(text);
  Revalidate();
}

void MaskedEditModel::Revalidate() {
  std::string valid = MakeValidText();
  if (valid != mText) setWindowText(valid);
}

std::string MaskedEditModel::MakeValidText() {
  return mBehaviour ? mBehaviour->MakeValidText() : mText;
}

bool MaskedEditModel::AcceptsChar(char) const {
  return true;
}

void MaskedEditModel::OnPaste(std::string_view clipboard) {
  // Kept because setWindowText puts the caret at 0. It is restored only when validation changed
  // the text; otherwise the caret stays behind the pasted part.
  const int start = mSelStart;
  const int end = mSelEnd;
  defaultPaste(clipboard);
  std::string valid = MakeValidText();
  if (valid != mText) {
    setWindowText(valid);
    setSel(start, end);
  }
}

void MaskedEditModel::setSel(int start, int end) noexcept {
  const int n = length();
  start = std::clamp(start, 0, n);
  end = std::clamp(end, 0, n);
  // Clamping and ordering together keep 0 <= start <= end <= length. replaceSel relies on it:
  // std::string::replace throws for a start past the end, and a reversed range would give a
  // negative count.
  if (start > end) std::swap(start, end);
  mSelStart = start;
  mSelEnd = end;
}

void MaskedEditModel::replaceSel(std::string_view s) {
  mText.replace(mSelStart, mSelEnd - mSelStart, s);
  mSelStart = mSelEnd = mSelStart + static_cast<int>(s.size());
}

void MaskedEditModel::eraseRange(int start, int end) {
  setSel(start, end);
  replaceSel({});
}

void MaskedEditModel::defaultChar(char ch) {
  if (ch == kBackspace) {
    if (mSelStart != mSelEnd) {
      replaceSel({});
    } else if (mSelStart > 0) {
      eraseRange(mSelStart - 1, mSelStart);
    }
  } else if (isPrintableChar(ch)) {
    replaceSel(std::string_view(&ch, 1));
  }
}

void MaskedEditModel::defaultKeyDown(EditKey key) {
  const int n = length();
  switch (key) {
    case EditKey::Delete:
      if (mSelStart != mSelEnd) {
        replaceSel({});
      } else if (mSelStart < n) {
        eraseRange(mSelStart, mSelStart + 1);
      }
      break;
    case EditKey::Left: {
      // A selection collapses to its edge without a further step: with 2..5 selected, Left puts
      // the caret at 2 and Right at 5.
      const int caret = mSelStart == mSelEnd ? std::max(0, mSelStart - 1) : mSelStart;
      setSel(caret, caret);
      break;
    }
    case EditKey::Right: {
      const int caret = mSelStart == mSelEnd ? std::min(n, mSelEnd + 1) : mSelEnd;
      setSel(caret, caret);
      break;
    }
    case EditKey::Home:
      setSel(0, 0);
      break;
    case EditKey::End:
      setSel(n, n);
      break;
    case EditKey::Up:
    case EditKey::Down:
    default:
      break;
  }
}

void MaskedEditModel::defaultPaste(std::string_view clipboard) {
  // A single-line edit takes the clipboard's first line only.
  const auto lineEnd = clipboard.find_first_of("\r\n");
  // Without a line break lineEnd is npos, and substr then takes the whole clipboard.
  replaceSel(clipboard.substr(0, lineEnd));
}

void MaskedEditModel::setTextUnchecked(std::string_view text) {
  mText.assign(text);
  mSelStart = mSelEnd = 0;
}

void MaskedEditModel::sendChar(char ch) {
  // Goes past typeChar, so that the queued keys are not worked off in the middle of the current
  // message.
  dispatchChar(ch);
}

void MaskedEditModel::synthesizeKey(char ch) {
  mSynthesized.push_back(ch);
}

}  // namespace qm
