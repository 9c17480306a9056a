/*
 * Builds tweens for UI objects by pairing a getter and a setter into a property and handing it to
 * Animate with the end value and duration. Plain fields go through MemberOf, while values that
 * need more than an assignment go through the target's own setters. The lambdas hold their own
 * copy of the reference to the target, so they do not depend on the caller's.
 */
#include "engine/ui/ui_tweening.h"

#include "engine/ui/image.h"

namespace engine {
namespace {

// Holder is deduced apart from Target because a member pointer names the class that declares the
// member, which may be a base of Target.
template <class T, class Target, class Holder>
TweenProperty MemberOf(Ref<Target> target, T Holder::* member) {
  return PropertyOf<T>([=] { return *target.*member; }, [=](T value) { *target.*member = value; });
}

TweenProperty AnchoredAlong(Axis axis, Ref<Rect> target) {
  return PropertyOf<float>([=] { return Along(axis, target->AnchoredPosition()); },
                           [=](float value) {
                             // Reads the position afresh on each write, so an x and a y tween can
                             // run on one rect together without undoing each other.
                             Vec2 position = target->AnchoredPosition();
                             Along(axis, position) = value;
                             target->SetAnchoredPosition(position);
                           });
}

}  // namespace

Tween UiTweenMaker::Fade(Ref<CanvasGroup> target, float alpha, float duration) {
  return Animate(target, MemberOf(target, &CanvasGroup::alpha), alpha, duration);
}

Tween UiTweenMaker::Fade(Ref<Graphic> target, float alpha, float duration) {
  const auto property = PropertyOf<float>([=] { return target->color.a; },
                                          [=](float value) { target->SetAlpha(value); });
  return Animate(target, property, alpha, duration);
}

Tween UiTweenMaker::Tint(Ref<Graphic> target, Color color, float duration) {
  // Writes the whole colour, alpha included, so it competes with a Fade running on the same
  // graphic.
  return Animate(target, MemberOf(target, &Graphic::color), color, duration);
}

Tween UiTweenMaker::FillTo(Ref<Image> target, float fill, float duration) {
  return Animate(target, MemberOf(target, &Image::fill), fill, duration);
}

Tween UiTweenMaker::AnchoredMove(Ref<Rect> target, Vec2 to, float duration) {
  const auto property = PropertyOf<Vec2>([=] { return target->AnchoredPosition(); },
                                         [=](Vec2 value) { target->SetAnchoredPosition(value); });
  return Animate(target, property, to, duration);
}

Tween UiTweenMaker::AnchoredMoveX(Ref<Rect> target, float x, float duration) {
  return Animate(target, AnchoredAlong(Axis::Horizontal, target), x, duration);
}

Tween UiTweenMaker::AnchoredMoveY(Ref<Rect> target, float y, float duration) {
  return Animate(target, AnchoredAlong(Axis::Vertical, target), y, duration);
}

Tween UiTweenMaker::Resize(Ref<Rect> target, Vec2 size, float duration) {
  const auto property =
      PropertyOf<Vec2>([=] { return target->Size(); }, [=](Vec2 value) { target->SetSize(value); });
  return Animate(target, property, size, duration);
}

}  // namespace engine
