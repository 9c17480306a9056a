/*
 * Holds the text as a list of code points, with the caret as an index between them, from 0 to
 * their count. Update takes the frame's keystrokes in order, lets Press or Insert edit the list,
 * and passes the joined text to the label when it has changed. Caret positions are read back from
 * the label's layout, so ShowText must have run before CaretPlace can match the list. Focus
 * decides whether keystrokes are taken, and losing it raises onEndEdit.
 */
#include "engine/ui/text_field.h"

#include <ranges>

#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/ui/image.h"

namespace engine {

REGISTER_COMPONENT(TextField);

namespace {

constexpr float kCaretWidth = 5;
constexpr double kBlinkSeconds = 1;

// In UTF-8 each byte after the first of a character has the form 10xxxxxx.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
bool IsControl(char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }

}  // namespace

std::string TextField::Text() const { return Join(_characters, ""); }

void TextField::SetText(std::string_view text) {
  _characters.clear();
  _caret = 0;
  // Skips acceptsCharacter, though control characters are still dropped and the limit still
  // applies.
  Insert(text, false);
  ShowText();
}

void TextField::Focus() {
  _isFocused = true;
  _caret = _characters.Count();
  _blinkStart = Time::Unscaled();
}

void TextField::Blur() {
  // Focus is cleared before the event is raised, so a handler that calls Blur again does not raise
  // it twice.
  if (std::exchange(_isFocused, false)) onEndEdit(Text());
}

void TextField::OnCreate() {
  Widget::OnCreate();
  label->markup = label->wrap = false;
  _caretRect = Rect::Create("caret", label, {kCaretWidth, label->size});
  _caretRect->GetObject()->MarkAsGenerated();
  _caretRect->Add<Image>()->color = label->color;
  _caretRect->Hide();
  ShowText();
}

void TextField::Update() {
  if (Input::PointerWentDown() && !GetRect()->ContainsScreenPoint(Input::PointerPosition())) Blur();
  for (const Keystroke& keystroke : Input::Keystrokes()) {
    // Checked for each keystroke, because Enter or Escape may end the focus with more of them
    // waiting in the same frame.
    if (!_isFocused) break;
    const std::string before = Text();
    if (const Key* key = std::get_if<Key>(&keystroke)) {
      Press(*key);
    } else {
      Insert(std::get<std::string>(keystroke), true);
    }
    // Restarts the blink so that the caret is lit right after a key, even one that only moves it.
    _blinkStart = Time::Unscaled();
    if (Text() == before) continue;
    ShowText();
    onValueChanged(Text());
  }
  ShowCaret();
}

void TextField::OnPointerDown(const Pointer& pointer) {
  if (!CanvasGroup::AllowsInteraction(GetObject())) return;
  Focus();
  const float x = label->GetRect()->FromScreen(pointer.position).x;
  // There is one more caret place than there are characters, the last being after the final one.
  // This replaces the end position that Focus chose.
  _caret = std::ranges::min(std::views::iota(0, _characters.Count() + 1), {},
                            [&](int index) { return std::abs(CaretPlace(index).x - x); });
}

void TextField::Insert(std::string_view utf8, bool isTyped) {
  while (!utf8.empty() && (characterLimit <= 0 || _characters.Count() < characterLimit)) {
    // Gathers one whole code point, so a two-byte letter is accepted, refused and counted as a
    // unit.
    size_t length = 1;
    while (length < utf8.size() && IsContinuation(utf8[length])) ++length;
    const std::string_view character = utf8.substr(0, length);
    if (!IsControl(utf8[0]) && (!isTyped || !acceptsCharacter || acceptsCharacter(character)))
      _characters.emplace(_characters.begin() + _caret++, character);
    // Refused characters are consumed as well, otherwise the loop would not end.
    utf8.remove_prefix(length);
  }
}

// The arrows move the caret the way they point, also across a run that reads the other way,
// as a number in an Arabic name does.
int TextField::CaretTowards(float direction) const {
  const float from = CaretPlace(_caret).x;
  int best = _caret;
  float bestDistance = 0;
  for (int index = 0; index <= _characters.Count(); ++index) {
    const float distance = (CaretPlace(index).x - from) * direction;
    // Places within half a caret's width count as the same spot, so a press always moves visibly
    // or not at all.
    if (distance <= kCaretWidth / 2) continue;
    // The nearest place wins. Where two runs meet, two indices can share almost the same x, and
    // then the one closer to the current index is taken. With no place on that side, the caret
    // stays.
    if (best == _caret || distance < bestDistance - kCaretWidth / 2 ||
        (distance < bestDistance + kCaretWidth / 2 &&
         std::abs(index - _caret) < std::abs(best - _caret))) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

void TextField::Press(Key key) {
  switch (key) {
    case Key::Backspace:
      if (_caret > 0) _characters.RemoveAt(--_caret);
      break;
    case Key::Delete:
      // With the caret at the end there is no character after it to remove.
      if (_characters.HasIndex(_caret)) _characters.RemoveAt(_caret);
      break;
    case Key::Left:
    case Key::Right:
      _caret = CaretTowards(key == Key::Right ? 1.f : -1.f);
      break;
    case Key::Home:
      _caret = 0;
      break;
    case Key::End:
      _caret = _characters.Count();
      break;
    case Key::Enter:
    case Key::Escape:
      Blur();
      break;
    case Key::F1:
      break;
  }
}

void TextField::ShowText() {
  label->SetText(Text());
  if (placeholder) placeholder->SetActive(_characters.empty());
}

void TextField::ShowCaret() {
  const bool isLit = std::fmod(Time::Unscaled() - _blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
  _caretRect->SetActive(_isFocused && isLit);
  if (_isFocused) _caretRect->SetLocalPosition(CaretPlace(_caret));
}

// Before the first letter of the placeholder, rather than in the middle of its words.
std::optional<Vec2> TextField::PlaceholderStart() const {
  const Ref<Label> hint = placeholder ? placeholder->Get<Label>() : Ref<Label>();
  if (!hint || !hint->IsActiveAndEnabled()) return std::nullopt;
  const TextLayout& layout = hint->Laid();
  const List<TextLayout::Character> characters = layout.Characters();
  if (characters.empty()) return std::nullopt;
  const Box first = characters.front().box;
  const Vec3 start(layout.IsRightToLeft() ? first.max.x : first.min.x, first.Center().y, 0);
  // The hint and the label may have different poses, so the point goes through world space into
  // the label's.
  const Vec3 place = (label->LocalToWorld().Inverse() * hint->LocalToWorld()).Point(start);
  return Vec2(place.x, place.y);
}

// Just after the letter before it, at the end where that letter's own run goes on, so that the
// caret follows what is being typed: left of Arabic letters, right of the digits among them.
Vec2 TextField::CaretPlace(int index) const {
  const TextLayout& layout = label->Laid();
  const List<TextLayout::Character> characters = layout.Characters();
  if (characters.empty()) return PlaceholderStart().value_or(layout.Bounds().Center());
  const bool isAfter = index > 0;
  // Index 0 has no letter before it and uses the near side of the first one: the left of a
  // left-to-right letter, the right of a right-to-left one.
  const TextLayout::Character& letter = characters[Clamp(index - 1, 0, characters.Count() - 1)];
  const bool isLeftEnd = isAfter == letter.rightToLeft;
  return {isLeftEnd ? letter.box.min.x : letter.box.max.x, letter.box.Center().y};
}

}  // namespace engine
