#include <algorithm>

#include "levels/086/glass_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Break every pane of the window. One of them is so clean that nobody sees it: poured over it, the
// paint shows it, and then it breaks like the others.
class Level86Stage1 : public Level86GlassStage {
 public:
  struct GlassInfo : Level86HiddenPane {
    RECORD_FIELDS(TriggerEmitter, _glassRegular, _glassBroken, _isVisible)

    void Init() { ShowIntact(_isVisible); }
    // The tin has begun to tip over it: paint is on its way.
    void AwaitPaint() { _isOnItsWay = true; }
    Routine PaintTheGlassCoroutine() {
      SpritesOfIntact(true);
      co_await FadeIntoSight();
      _isVisible = true;
    }
  };

 private:
  static constexpr float kPourReach = 0.6f, kTippedAngle = 71.29f;

  Ref<Dragger> _paintBucketDragger;
  Ref<Sprite> _paintBucketPaintFlowSpriteRenderer;
  Ref<Object> _paintPivotPoint;
  List<GlassInfo> _glassInfos;
  Sound paintPourSFX;
  FIELDS(Level86GlassStage, _paintBucketDragger, _paintBucketPaintFlowSpriteRenderer,
         _paintPivotPoint, _glassInfos, paintPourSFX)

  List<Ref<Collider>> _colliders;

  void Prepare() override {
    _paintBucketPaintFlowSpriteRenderer->SetEnabled(false);
    for (auto& glass : _glassInfos) glass.Init();
  }

  void Setup() override {
    On(_hammerTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHammerTriggerEnter2D(other); });
    On(_paintBucketDragger->onDragEnded, [this] { OnPaintBucketDragEnded(); });
    // Let go over a pane that shows, or over nothing, the bucket wags on its way home.
    RefuseWhenDroppedInVain(*this, _paintBucketDragger);
  }

  void OnHammerTriggerEnter2D(const Ref<Collider>& other) {
    if (IsSwungInto(other, kPaneTag)) HitGlass(_glassInfos, other);
  }

  void OnPaintBucketDragEnded() {
    const auto box = _paintBucketDragger->Get<BoxCollider>();
    _colliders = Physics::OverlapCollider(box, Physics::kAllLayers);
    std::erase_if(_colliders, [](const Ref<Collider>& each) { return !each->HasTag(kPaneTag); });
    if (_colliders.empty()) return;
    const Vec3 bucket = _paintBucketDragger->Position();
    std::ranges::stable_sort(_colliders, {}, [bucket](const Ref<Collider>& each) {
      return Distance(each->Position(), bucket);
    });
    // Nearest first, and the walk goes to the end: the farthest pane within reach decides.
    std::optional<int> candidate;
    for (const auto& collider : _colliders) {
      if (Distance(collider->Position(), bucket) > kPourReach) continue;
      const auto glass = FindGlass(_glassInfos, collider);
      if (!glass) continue;
      candidate = _glassInfos[*glass].IsVisible() ? std::nullopt : glass;
    }
    if (candidate) StartRoutine(PaintBucketDragEnded(*candidate));
  }

  Routine PaintBucketDragEnded(int glass) {
    _glassInfos[glass].AwaitPaint();
    _paintBucketDragger->Deactivate();
    _paintBucketDragger->CancelResetPositionAnimation(false);
    _paintBucketDragger->SetPosition(_glassInfos[glass].TriggerEmitter->Position() -
                                     _paintPivotPoint->LocalPosition());
    const auto stream = _paintBucketPaintFlowSpriteRenderer;
    stream->SetEnabled(true);
    stream->color.a = 0;
    const auto body = _paintBucketDragger->GetObject()->Child(0);
    co_await Sequence()
        .Append(LocalRotate(body, kTippedAngle, 0.25f))
        .Join(Fade(stream, 1, 0.25f))
        .Call([this] { Play(paintPourSFX); });
    Play(glassAppearSFX);
    co_await _glassInfos[glass].PaintTheGlassCoroutine();
    co_await Fade(stream, 0, 0.5f);
    co_await LocalRotate(body, 0, 0.25f);
    _paintBucketDragger->Activate();
    _paintBucketDragger->ResetPosition(true, true);
  }
};

REGISTER_COMPONENT(Level86Stage1);

}  // namespace pondero
