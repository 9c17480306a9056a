#include "engine/input/input.h"
#include "game/level/tools/stretcher.h"
#include "levels/kit/stage.h"

namespace pondero {

// His hands are full, but his nose is not: pressed and pulled, it stretches out to the brush.
class Level61Stage1 : public Stage {
  Ref<Object> stretchingNose, brushTaken;
  Ref<Stretcher> stretchingNoseStretcher;
  Ref<TriggerEmitter> catTrigger, spike1Trigger, spike2Trigger, brushTrigger;
  List<Ref<Object>> catOpenObjects, spike1OpenObjects, spike2OpenObjects, brushOpenObjects;
  List<Ref<Object>> objectsToCloseOnCat, objectsToCloseOnSpike1, objectsToCloseOnSpike2,
      objectsToCloseOnBrush;
  Sound stageStartSFX, noseStretchSFX, spikeHitSFX, brushWinSFX;
  float decompressionDuration = 0.5f;
  AnimationCurve decompressionEase{Ease::OutBack};
  float colliderScaleMultiplier = 2;
  Vec2 colliderPadding{0.5f, 0.5f};
  Vec2 inputPositionOffset;
  Vec3 brushOnBack;
  float brushOnBackAngle = 0, scratchReach = 0.15f;
  FIELDS(Stage, stretchingNose, brushTaken, stretchingNoseStretcher, catTrigger, spike1Trigger,
         spike2Trigger, brushTrigger, catOpenObjects, spike1OpenObjects, spike2OpenObjects,
         brushOpenObjects, objectsToCloseOnCat, objectsToCloseOnSpike1, objectsToCloseOnSpike2,
         objectsToCloseOnBrush, stageStartSFX, noseStretchSFX, spikeHitSFX, brushWinSFX,
         decompressionDuration, decompressionEase, colliderScaleMultiplier, colliderPadding,
         inputPositionOffset, brushOnBack, brushOnBackAngle, scratchReach)

  Ref<Sprite> _stretchingNoseSpriteRenderer;
  Ref<BoxCollider> _stretchingNoseCollider;
  Color _initialNoseColor;
  Vec2 _initialNoseSize, _initialColliderOffset;
  Vec3 _initialNoseRotation;
  bool _isStretching = false, _hasTriggered = false;
  Tween _shrink;  // the nose drawing back once let go
  Vec2 _mouseWorldPos, _nosePosition, _direction;
  float _angle = 0;

  void Prepare() override {
    _stretchingNoseSpriteRenderer = stretchingNose->Get<Sprite>();
    _stretchingNoseCollider = stretchingNose->Get<BoxCollider>();
    _stretchingNoseCollider->isTrigger = false;
    _initialNoseColor = _stretchingNoseSpriteRenderer->color;
    _stretchingNoseSpriteRenderer->SetAlpha(0);
    StartRoutine(RecordRestingNose());
  }

  // The resting size is read once the nose has settled into the scene, or as it is first pressed
  // if that comes sooner: read mid-pull, a stretched nose would count as at rest.
  Routine RecordRestingNose() {
    for (int frame = 0; frame < 10; ++frame) co_await NextFrame();
    RecordRest();
  }

  void RecordRest() {
    if (_initialNoseSize.LengthSquared() > 0) return;
    _initialNoseSize = _stretchingNoseSpriteRenderer->Size();
    _initialColliderOffset = _stretchingNoseCollider->offset;
    _initialNoseRotation = stretchingNose->LocalAngles();
  }

  void Setup() override {
    Play(stageStartSFX);
    On(stretchingNoseStretcher->onPressed, [this] { OnNosePressed(); });
    On(stretchingNoseStretcher->onStretch, [this] { OnNoseStretch(); });
    On(stretchingNoseStretcher->onReleased, [this] { OnNoseReleased(); });
    OnNoseTouches(catTrigger, {}, catOpenObjects, objectsToCloseOnCat, 1);
    OnNoseTouches(spike1Trigger, spikeHitSFX, spike1OpenObjects, objectsToCloseOnSpike1, 2);
    OnNoseTouches(spike2Trigger, spikeHitSFX, spike2OpenObjects, objectsToCloseOnSpike2, 3);
    OnNoseTouches(brushTrigger, brushWinSFX, brushOpenObjects, objectsToCloseOnBrush, 0);
  }

  void OnNosePressed() {
    RecordRest();
    // Taken again as it draws back, it stretches on from where it is, rather than going on
    // shrinking under the finger and vanishing once it is short.
    _shrink.Kill();
    _stretchingNoseSpriteRenderer->color = _initialNoseColor;
  }

  // The stretcher has grown the nose along the drag; it also turns to point at the finger.
  void OnNoseStretch() {
    if (!_isStretching) Play(noseStretchSFX);
    _isStretching = true;
    _mouseWorldPos = Input::PointerWorldPosition();
    _nosePosition = stretchingNose->Position().XY();
    _direction = _mouseWorldPos + inputPositionOffset - _nosePosition;
    if (_direction.Length() <= 0.1f) return;
    _angle = std::atan2(_direction.y, _direction.x) * kRadToDeg;
    stretchingNose->SetAngles({0, 0, _angle + 90});
  }

  void OnNoseReleased() {
    if (!_isStretching) return;
    _isStretching = false;
    if (_hasTriggered) return;  // it stays where it reached
    ShrinkNose();
  }

  // Won: the nose draws back and brings the brush down behind him, where it rubs his itchy back.
  void ScratchHisBack() {
    ShrinkNose();
    brushTaken->Get<Sprite>()->order = 4;  // behind him, against his back
    Sequence()
        .Append(Move(brushTaken, brushOnBack, decompressionDuration))
        .Join(Rotate(brushTaken, brushOnBackAngle, decompressionDuration))
        .Append(MoveBy(brushTaken, {0, scratchReach, 0}, 0.2f).SetLoops(6, LoopType::Yoyo));
  }

  void ShrinkNose() {
    const auto nose = _stretchingNoseSpriteRenderer;
    _shrink = TweenValue(0, 1, decompressionDuration,
                         [nose, from = nose->Size(), to = _initialNoseSize](float t) {
                           nose->SetSize(from + (to - from) * t);
                         })
                  .SetEase(decompressionEase)
                  .OnComplete([this] {
                    stretchingNose->SetLocalAngles(_initialNoseRotation);
                    _stretchingNoseSpriteRenderer->SetAlpha(0);
                  });
  }

  // While the nose is short again, its collider is the wide resting box that is easy to press.
  void LateUpdate() override {
    if (_initialNoseSize.LengthSquared() <= 0 || _isStretching) return;
    const Vec2 size = _stretchingNoseSpriteRenderer->Size();
    if ((size - _initialNoseSize).Length() >= 0.1f * _initialNoseSize.Length()) return;
    _stretchingNoseCollider->SetSize((_initialNoseSize + colliderPadding) *
                                     colliderScaleMultiplier);
    _stretchingNoseCollider->offset = _initialColliderOffset;
    _stretchingNoseCollider->isTrigger = false;
  }

  // Only the first thing that the nose reaches counts. Mistake 0 is the brush, the success.
  void OnNoseTouches(const Ref<TriggerEmitter>& target, Sound sound, List<Ref<Object>> open,
                     List<Ref<Object>> close, int mistakeNo) {
    On(target->onTriggerEnter2D, [=, this](Ref<Collider> other) {
      if (other->GetObject() != stretchingNose || _hasTriggered) return;
      _hasTriggered = true;
      Play(sound);
      for (const auto& object : open) object->Show();
      for (const auto& object : close) object->Hide();
      target->Deactivate();
      if (mistakeNo == 0) {
        Complete();
        ScratchHisBack();
      } else
        Mistake(mistakeNo, 1);
    });
  }
};

REGISTER_COMPONENT(Level61Stage1);

}  // namespace pondero
