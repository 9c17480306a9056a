#include "levels/kit/gags.h"

namespace pondero {

Tween GrowIn(const Ref<Object>& object, float seconds, Ease ease) {
  object->Show();
  return TweensOf(object).ScaleTo(object, 0, seconds).From().SetEase(ease);
}

Routine Snip(Ref<Dragger> scissors, Ref<Object> scissorsOpen) {
  TweensOf tweens(scissorsOpen);
  ReplaceWith(scissors, scissorsOpen);
  Audio::Play("scissorCut");
  co_await tweens.RotateBy(scissorsOpen, -5, 0.2f).SetLoops(4, LoopType::Yoyo);
  tweens.Move(scissorsOpen, scissors->InitialPosition(), 0.2f);
}

}  // namespace pondero
