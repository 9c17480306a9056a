#include <algorithm>
#include <charconv>
#include <map>

#include "engine/text/world_text.h"
#include "levels/kit/gags.h"

namespace pondero {

// Two tiles of one number make one of the next. Merge them up to a 5.
class Level83Stage3 : public Stage {
  List<Ref<TriggerEmitter>> _numbers;
  Sound mergeSFX;
  FIELDS(Stage, _numbers, mergeSFX)

  std::vector<Ref<WorldText>> _numberTexts;
  std::map<int, std::string> _numberTags = {{1, "CustomTag1"},
                                            {2, "CustomTag2"},
                                            {3, "CustomTag3"},
                                            {4, "CustomTag4"},
                                            {5, "CustomTag5"}};
  std::vector<Ref<Object>> _lockedObjects;

  void Setup() override {
    _numberTexts.assign(_numbers.size(), {});
    for (size_t i = 0; i < _numbers.size(); ++i) {
      _numberTexts[i] = _numbers[i]->GetObject()->GetInChildren<WorldText>();
      On(_numbers[i]->onTriggerEnter2D, [this, i](Ref<Collider> other) {
        OnNumberTriggered(other->GetObject(), _numbers[i]->GetObject(), i);
      });
    }
  }

  bool IsLocked(const Ref<Object>& tile) const {
    return std::ranges::find(_lockedObjects, tile) != _lockedObjects.end();
  }

  void Unlock(const Ref<Object>& tile) { std::erase(_lockedObjects, tile); }

  void OnNumberTriggered(Ref<Object> colNumber, Ref<Object> number, size_t index) {
    if (IsLocked(colNumber) || IsLocked(number)) return;
    // Both tiles of a pair hear the contact. The one in the hand is the one that arrives and goes,
    // whichever hears it first; the one that it lands on goes up by one.
    if (IsDragged(number) && !IsDragged(colNumber)) return;
    if (colNumber->Tag() != number->Tag()) {
      // A tile dropped on a different number: the one in the hand says no, once.
      if (IsDragged(colNumber) &&
          std::ranges::find(_numbers, colNumber->Get<TriggerEmitter>()) != _numbers.end())
        Refuse(colNumber);
      return;
    }
    _lockedObjects.push_back(colNumber);
    _lockedObjects.push_back(number);
    int v = 0;
    const std::string text = _numberTexts[index]->Text();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || !_numberTags.contains(v + 1)) {
      Unlock(colNumber);
      Unlock(number);
      return;
    }
    colNumber->Hide();
    Play(mergeSFX);
    _numberTexts[index]->SetText(std::to_string(v + 1));
    number->SetTag(_numberTags.at(v + 1));
    PunchScale(number, 0.2f, 0.3f);
    if (v + 1 == 5) {
      Complete(1);
      return;
    }
    Unlock(number);
  }
};

REGISTER_COMPONENT(Level83Stage3);

}  // namespace pondero
