#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/rigidbody.h"
#include "engine/render/sorting.h"
#include "levels/097/draw_order.h"

namespace pondero {

// Bowling: the pins may be moved about before the ball is tapped. The ball stops at the first pin
// it meets and knocks it over; a falling pin knocks over the pin it lands on, the way its arrow
// points. A strike needs a chain that reaches every pin.
class Level97Stage1 : public Stage {
 public:
  enum class FallDirection { None = 0, Right = 10, Down = 20, Left = 30 };

  struct PinInfo {
    Ref<pondero::Dragger> Dragger;
    Level97Stage1::FallDirection FallDirection = FallDirection::None;
    RECORD_FIELDS(Dragger, FallDirection)

    Ref<engine::Rigidbody> Rigidbody2D;
    Ref<engine::CapsuleCollider> CapsuleCollider2D;
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    Ref<engine::SortingGroup> SortingGroup;
    bool IsFallen = false;
  };

 private:
  static constexpr float FALLEN_PIN_ANIM_DURATION = 0.25f;
  static constexpr float kSettleSeconds = FALLEN_PIN_ANIM_DURATION + 0.15f;
  // The inner faces of the lane's side walls, just inside the card's edges.
  static constexpr float kLaneSide = 2.6f;

  Ref<Toucher> _bowlingBallToucher;
  Ref<TriggerEmitter> _bowlingBallTriggerEmitter;
  Ref<Rigidbody> _bowlingBallRigidbody2D;
  List<PinInfo> _pinInfos;
  Sound ballMoveSFX, singlePinFallSFX, multiplePinsFallSFX;
  FIELDS(Stage, _bowlingBallToucher, _bowlingBallTriggerEmitter, _bowlingBallRigidbody2D, _pinInfos,
         ballMoveSFX, singlePinFallSFX, multiplePinsFallSFX)

  Vec2 _pinCapsuleCollider2DInitialSize;
  float _mistakeCheckDelay = 0;
  float _sinceLastFall = kSettleSeconds;

  void Prepare() override {
    for (auto& pin : _pinInfos) {
      const auto object = pin.Dragger->GetObject();
      pin.Rigidbody2D = object->Get<Rigidbody>();
      pin.CapsuleCollider2D = object->Get<CapsuleCollider>();
      pin.TriggerEmitter = object->GetInChildren<TriggerEmitter>();
      pin.SortingGroup = object->GetInChildren<SortingGroup>();
      pin.SortingGroup->order = level97::GetAdjustedSortingOrder(pin.Dragger->Position());
    }
    _pinCapsuleCollider2DInitialSize = _pinInfos[0].CapsuleCollider2D->Size();
    // Pins and ball roll on a lane seen from above.
    Physics::SetGravity({0, 0});
  }

  void Setup() override {
    for (int i = 0; i < _pinInfos.Count(); ++i) {
      const auto& pin = _pinInfos[i];
      On(pin.Dragger->onDragStarted, [this, i] { OnPinDragStart(_pinInfos[i]); });
      On(pin.Dragger->onDragEnded, [this, i] { OnPinDragEnd(_pinInfos[i]); });
      On(pin.TriggerEmitter->onTriggerEnter2D,
         [this, i](Ref<Collider> other) { OnPinTriggerEnter2D(_pinInfos[i], other); });
      pin.TriggerEmitter->Deactivate();
    }
    On(_bowlingBallToucher->onClick, [this] { OnBowlingBallTouch(); });
    On(_bowlingBallTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnBowlingBallTriggerEnter2D(other); });
    _bowlingBallTriggerEmitter->Deactivate();
  }

  // Pushed pins stay where they are pushed to.
  void FixedUpdate() override {
    for (const auto& pin : _pinInfos)
      if (pin.Rigidbody2D) pin.Rigidbody2D->velocity = {};
  }

  // A pin in the hand is solid, with a margin, so that it cannot be put on top of another.
  void OnPinDragStart(PinInfo& pin) {
    pin.Rigidbody2D->type = BodyType::Dynamic;
    pin.CapsuleCollider2D->SetSize(_pinCapsuleCollider2DInitialSize * Vec2(1.5f, 1.15f));
  }

  void OnPinDragEnd(PinInfo& pin) {
    pin.Rigidbody2D->type = BodyType::Kinematic;
    pin.CapsuleCollider2D->SetSize(_pinCapsuleCollider2DInitialSize);
    pin.SortingGroup->order = level97::GetAdjustedSortingOrder(pin.Dragger->Position());
  }

  // One roll a try: tapped again, the ball would set off anew and the pins be judged twice.
  void OnBowlingBallTouch() {
    _bowlingBallToucher->Deactivate();
    Play(ballMoveSFX);
    _bowlingBallTriggerEmitter->Activate();
    _bowlingBallRigidbody2D->velocity = {0, 2};
    _mistakeCheckDelay = 3;
    WaitAndDo(3, [this] { _bowlingBallToucher->Get<Rigidbody>()->velocity = {}; });
    for (const auto& pin : _pinInfos) {
      pin.Dragger->Deactivate();
      pin.TriggerEmitter->Activate();
    }
    HandleCompleteAndMistake();
  }

  void OnBowlingBallTriggerEnter2D(const Ref<Collider>& other) {
    if (!other->HasTag("CustomTag1")) return;
    _bowlingBallRigidbody2D->velocity = {};
    _mistakeCheckDelay = std::min(_mistakeCheckDelay, 0.25f * _pinInfos.Count());
    if (PinInfo* pin = PinOf(other); pin && !pin->IsFallen)
      RotateOtherPinBasedOnFallDirection(_bowlingBallTriggerEmitter->Position(), *pin);
  }

  void OnPinTriggerEnter2D(const PinInfo& pin, const Ref<Collider>& other) {
    if (!other->HasTag("CustomTag1") || pin.FallDirection == FallDirection::None) return;
    if (PinInfo* hit = PinOf(other); hit && !hit->IsFallen)
      RotateOtherPinBasedOnFallDirection(pin.TriggerEmitter->Position(), *hit);
  }

  PinInfo* PinOf(const Ref<Collider>& collider) {
    const auto emitter = collider->GetObject()->GetInChildren<TriggerEmitter>();
    const auto found = std::ranges::find(_pinInfos, emitter, &PinInfo::TriggerEmitter);
    return found == _pinInfos.end() ? nullptr : &*found;
  }

  void RotateOtherPinBasedOnFallDirection(Vec3 hitter, PinInfo& pin) {
    const Vec3 fallen = FallenRotation(pin, hitter);
    LocalRotate(pin.Dragger, fallen, FALLEN_PIN_ANIM_DURATION);
    if (const float slide = InLane(pin, fallen); slide != 0)
      MoveX(pin.Dragger, pin.Dragger->Position().x + slide, FALLEN_PIN_ANIM_DURATION);
    _sinceLastFall = 0;
    const bool isFirst = std::ranges::none_of(_pinInfos, &PinInfo::IsFallen);
    Play(isFirst ? singlePinFallSFX : multiplePinsFallSFX);
    pin.IsFallen = true;
  }

  static Vec3 FallenRotation(const PinInfo& pin, Vec3 hitter) {
    switch (pin.FallDirection) {
      case FallDirection::None:
        return {0, 0, pin.Dragger->Position().x > hitter.x ? 260.0f : 100.0f};
      case FallDirection::Right:
        return {0, 0, 315};
      case FallDirection::Down:
        return {180, 0, 0};
      case FallDirection::Left:
        return {0, 0, 100};
    }
    return {};
  }

  // How far a pin falling so must slide in to lie within the lane's sides, rather than over one
  // of them and off the card.
  float InLane(const PinInfo& pin, Vec3 fallen) const {
    if (fallen.x != 0) return 0;
    const float x = pin.Dragger->Position().x;
    const Vec2 size = _pinCapsuleCollider2DInitialSize;
    const float radians = fallen.z * std::numbers::pi_v<float> / 180;
    const float across = size.x / 2 * std::abs(std::cos(radians));
    const float along = -size.y * std::sin(radians);
    const float right = x + std::max(along, 0.0f) + across - kLaneSide;
    const float left = -kLaneSide - (x + std::min(along, 0.0f) - across);
    return right > 0 ? -right : std::max(left, 0.0f);
  }

  void HandleCompleteAndMistake() { StartRoutine(HandleCompleteAndMistakeCoroutine()); }

  // A hit shortens the wait, which still counts from the tap; but a pin still falling may yet
  // knock over the next, so the pins are judged once the last has lain still a moment.
  Routine HandleCompleteAndMistakeCoroutine() {
    for (float t = 0; t < _mistakeCheckDelay || _sinceLastFall < kSettleSeconds;
         t += Time::Delta(), _sinceLastFall += Time::Delta())
      co_await NextFrame();
    if (std::ranges::all_of(_pinInfos, &PinInfo::IsFallen))
      Complete(0);
    else
      Mistake(0, 0);
  }
};

ENUM_NAMES(Level97Stage1::FallDirection, None, Right, Down, Left)
REGISTER_COMPONENT(Level97Stage1);

}  // namespace pondero
