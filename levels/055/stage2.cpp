#include "levels/055/seat.h"
#include "levels/kit/gags.h"

namespace pondero {

// The sign lacks its middle word. The tiles O and V turn L _ _ E into LOVE, and the word takes its
// place in the sentence. Whatever else is brought to the man is no answer.
class Level55Stage2 : public Stage {
  static constexpr auto MAN_HAPPY_ANIM_STATE = "ManHappy";

  Ref<TriggerEmitter> _manTriggerEmitter;
  Ref<Character> _manAnimatorController;
  Ref<Snapper> _letterOSnapper, _letterVSnapper;
  Ref<Object> _letterOSnapPoint, _letterVSnapPoint, _letterSnapPointContainer,
      _snapPointAfterIcecream;
  Sound levelStartSFX, letterPopSFX, manHappySFX;
  FIELDS(Stage, _manTriggerEmitter, _manAnimatorController, _letterOSnapper, _letterVSnapper,
         _letterOSnapPoint, _letterVSnapPoint, _letterSnapPointContainer, _snapPointAfterIcecream,
         levelStartSFX, letterPopSFX, manHappySFX)

  bool _isLetterOSnapped = false, _isLetterVSnapped = false;

  void Setup() override {
    // Let go where nothing takes it, a piece wags on its way home.
    for (const auto& piece : GetAllInChildren<Dragger>()) RefuseWhenDroppedInVain(*this, piece);
    Play(levelStartSFX);
    On(_manTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag("CustomTag1") || other->HasTag("CustomTag2")) return;
      const OptionalRef<Dragger> dragger = other->GetInChildren<Dragger>();
      if (!dragger || !dragger->IsDragging()) return;
      Mistake(1, 1);
      dragger->ResetPosition(true, true);
    });
    On(_letterOSnapper->onSnapped,
       [this] { Snapped(_letterOSnapper, _letterOSnapPoint, _isLetterOSnapped); });
    On(_letterVSnapper->onSnapped,
       [this] { Snapped(_letterVSnapper, _letterVSnapPoint, _isLetterVSnapped); });
  }

  void Snapped(const Ref<Snapper>& letter, const Ref<Object>& point, bool& flag) {
    Seat(letter, point);
    Play(letterPopSFX);
    flag = true;
    if (!_isLetterOSnapped || !_isLetterVSnapped) return;
    Seat(_letterSnapPointContainer, _snapPointAfterIcecream);
    _manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    Play(manHappySFX);
    Complete(1);
  }
};

REGISTER_COMPONENT(Level55Stage2);

}  // namespace pondero
