#pragma once

#include "engine/input/input.h"
#include "engine/input/pointer_handler.h"
#include "engine/ui/label.h"

namespace engine {

// One line of text that the player types. A press on it gives it the keyboard; Enter, Escape or a
// press elsewhere takes that away.
class TextField final : public Widget, public IPointerHandler {
 public:
  Event<const std::string&> onValueChanged, onEndEdit;

  int characterLimit = 0;  // In code points; 0 for none.
  // Asked of each typed character (one code point, as UTF-8); one it refuses is dropped.
  std::function<bool(std::string_view)> acceptsCharacter;
  Ref<Label> label;
  OptionalRef<Object> placeholder;  // Shown while the text is empty.
  FIELDS(Widget, characterLimit, label, placeholder)

  std::string Text() const;
  // Raises nothing.
  void SetText(std::string_view text);

  bool IsFocused() const { return _isFocused; }
  void Focus();
  void Blur();

  bool TakesHits() const override { return true; }
  void OnCreate() override;
  void Update() override;
  void OnDisable() override { Blur(); }
  void OnPointerDown(const Pointer& pointer) override;

 private:
  void Insert(std::string_view utf8, bool isTyped);
  void Press(Key key);
  void ShowText();
  void ShowCaret();
  Vec2 CaretPlace(int index) const;
  int CaretTowards(float direction) const;
  std::optional<Vec2> PlaceholderStart() const;

  List<std::string> _characters;
  int _caret = 0;
  bool _isFocused = false;
  double _blinkStart = 0;
  Ref<Rect> _caretRect;
};

}  // namespace engine
