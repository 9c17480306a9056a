#include <limits>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Six glasses in a row, three full and then three empty. A full glass dragged over another that is
// not full tips over it and pours itself in; only the one pour that leaves them full and empty by
// turns solves the stage, and any other is a mistake once it has played out.
class Level125Stage1 : public Stage {
 public:
  struct GlassInfo {
    Ref<pondero::Dropper> Dropper;
    Ref<Sprite> FullSpriteRenderer, EmptySpriteRenderer, LiquidFlowSpriteRenderer;
    Ref<Object> OtherGlassSnapPoint;
    bool IsFull = false, IsCorrectSource = false, IsCorrectTarget = false;
    RECORD_FIELDS(Dropper, FullSpriteRenderer, EmptySpriteRenderer, LiquidFlowSpriteRenderer,
                  OtherGlassSnapPoint, IsFull, IsCorrectSource, IsCorrectTarget)

    Ref<Object> InitalParent;
    Vec3 InitialLocalPosition, InitialLocalRotation;

    Ref<Object> Glass() const { return Dropper->GetObject(); }
  };

 private:
  static constexpr float kPourSeconds = 0.5f;

  Sound waterSpillSFX;
  List<GlassInfo> _glassInfos;
  FIELDS(Stage, waterSpillSFX, _glassInfos)

  void Prepare() override {
    for (auto& glass : _glassInfos) {
      glass.FullSpriteRenderer->SetEnabled(glass.IsFull);
      glass.EmptySpriteRenderer->SetEnabled(!glass.IsFull);
      glass.LiquidFlowSpriteRenderer->SetEnabled(false);
      glass.InitalParent = glass.Glass()->Parent();
      glass.InitialLocalPosition = glass.Glass()->LocalPosition();
      glass.InitialLocalRotation = glass.Glass()->LocalAngles();
    }
  }

  void Setup() override {
    for (int i = 0; i < _glassInfos.Count(); ++i) {
      On(_glassInfos[i].Dropper->onDropped,
         [this, i](List<Ref<Collider>> colliders) { OnGlassDropped(i, colliders); });
      // An empty glass has nothing to pour, and a glass let go over no other one slides home.
      RefuseWhenDroppedInVain(*this, _glassInfos[i].Dropper->GetDragger());
    }
  }

  void OnGlassDropped(int index, const List<Ref<Collider>>& colliders) {
    const auto& glass = _glassInfos[index];
    if (!glass.IsFull) return;
    // Each glass carries a pour zone; with several under the dropped glass, the nearest one wins.
    // The glass's own zone goes with it and always lies under it: a glass never pours into itself.
    const Vec3 at = glass.Glass()->Position();
    Ref<Collider> zone;
    float best = std::numeric_limits<float>::max();
    for (const auto& collider : colliders) {
      if (!collider->HasTag(Tags::CUSTOM_TAG_1) || !collider->GetObject()->Parent()) continue;
      if (collider->GetObject()->Parent() == glass.Glass()) continue;
      const float distance = (collider->GetObject()->Parent()->Position() - at).Length();
      if (distance < best) {
        best = distance;
        zone = collider;
      }
    }
    if (!zone) return;
    const auto owner = zone->GetObject()->Parent();
    for (int other = 0; other < _glassInfos.Count(); ++other) {
      if (_glassInfos[other].Glass() != owner) continue;
      if (!_glassInfos[other].IsFull) StartRoutine(Pour(index, other));
      return;
    }
  }

  Routine Pour(int from, int into) {
    const auto& glass = _glassInfos[from];
    const auto& other = _glassInfos[into];
    DisableInputs();
    const auto dragger = glass.Dropper->GetDragger();
    dragger->Deactivate();
    dragger->CancelResetPositionAnimation(false);
    glass.Glass()->SetParent(other.OtherGlassSnapPoint, Keep::LocalPose);
    glass.Glass()->SetLocalPosition(Vec3{});

    glass.LiquidFlowSpriteRenderer->SetEnabled(true);
    glass.EmptySpriteRenderer->SetEnabled(true);
    glass.EmptySpriteRenderer->color = Color::White().WithAlpha(0);
    Play(waterSpillSFX);
    other.FullSpriteRenderer->SetEnabled(true);
    other.FullSpriteRenderer->color = Color::White().WithAlpha(0);
    co_await Delay(0.5f);
    co_await Sequence()
        .Append(Fade(glass.FullSpriteRenderer, 0, kPourSeconds))
        .Join(Fade(glass.EmptySpriteRenderer, 1, kPourSeconds))
        .Join(Fade(glass.LiquidFlowSpriteRenderer, 0, kPourSeconds))
        .Join(Fade(other.FullSpriteRenderer, 1, kPourSeconds))
        .Join(Fade(other.EmptySpriteRenderer, 0, kPourSeconds));

    glass.FullSpriteRenderer->SetEnabled(false);
    other.EmptySpriteRenderer->SetEnabled(false);
    glass.Glass()->SetParent(glass.InitalParent, Keep::WorldPose);
    co_await Sequence()
        .Append(LocalRotate(glass.Glass(), glass.InitialLocalRotation, kPourSeconds))
        .Join(LocalMove(glass.Glass(), glass.InitialLocalPosition, kPourSeconds));

    if (glass.IsCorrectSource && other.IsCorrectTarget)
      Complete(1);
    else
      Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level125Stage1);

}  // namespace pondero
