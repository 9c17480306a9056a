/*
 * Judges one shot of the tongues: Setup gives each tongue a handler, Press sends them out, and
 * Catch notes in IsCollected which lizard met its own thing. Press reads those notes a second
 * later, unless a wrong catch has ended play.
 */
#include "levels/057/lizards.h"

namespace pondero {

void Level57Stage1::Setup() {
  IsCollected.assign(_tongueEmitters.Count(), false);
  for (int i = 0; i < _tongueEmitters.Count(); ++i) {
    const Ref<TriggerEmitter> tongue = _tongueEmitters[i];
    // TagList is read at the moment of contact, so a subclass's list applies; it needs an entry
    // for each tongue.
    On(tongue->onTriggerEnter2D, [this, i, tongue](Ref<Collider> item) {
      Catch(i, tongue, item, item->HasTag(TagList()[i]));
    });
  }
  On(_button->onPress, [this] { Press(); });
}

void Level57Stage1::Catch(int lizard, const Ref<TriggerEmitter>& tongue, const Ref<Collider>& item,
                          bool isItsOwn) {
  if (item->HasTag(UNTAGGED) || item->Tag().empty()) return;
  item->Parent()->SetParent(tongue);
  if (!isItsOwn) {
    // The tongue may meet the wrong thing more than once on its way.
    if (IsPlaying()) Mistake(0);
    return;
  }
  IsCollected[lizard] = true;
  _heartEyes[lizard]->Show();
}

void Level57Stage1::Press() {
  ReplaceWith(_button, _buttonOn);
  DisableInputs();
  for (const auto& tongue : _tongueEmitters) {
    tongue->Show();
    Play(lizardLickSFX);
    // Out and back take 0.3 s each, so the tongues are in by 0.6 s, before the verdict at 1 s.
    LocalMoveY(tongue, 3.2f, 0.3f)
        .SetEase(Ease::OutSine)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([tongue] { tongue->Hide(); });
  }
  WaitAndDo(1, [this] {
    // A tongue that met a wrong thing has told already.
    if (!IsPlaying()) return;
    std::ranges::all_of(IsCollected, [](bool caught) { return caught; }) ? Complete() : Mistake(0);
  });
}

}  // namespace pondero
