#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The dolphin wants a ball. The bowling ball only hurts it; the puffer fish, tapped three times,
// puffs up into a ball of its own.
class Level104Stage3 : public Stage {
  static constexpr auto INSTRUCTOR_IDLE = "InstructorIdle", INSTRUCTOR_HAPPY = "InstructorHappy",
                        INSTRUCTOR_HIT = "InstuctorHit", DOLPHIN_IDLE = "DolphinIdle",
                        DOLPHIN_HAPPY = "DolphinHappy", DOLPHIN_HIT = "DolphinHit";
  static constexpr int kPuffTaps = 3;
  static constexpr float kPuffSeconds = 0.5f, kTrainerStartleDelay = 0.3f;

  Ref<Character> _instructor, _dolphin;
  Ref<TriggerEmitter> _dolphinTrigger;
  Ref<Toucher> _fishToucher;
  Ref<Object> _fish2;
  List<float> _sizes = {0.55f, 0.6f, 0.65f};
  Sound punchSFX, inflateSFX, chirpSFX;
  FIELDS(Stage, _instructor, _dolphin, _dolphinTrigger, _fishToucher, _fish2, _sizes, punchSFX,
         inflateSFX, chirpSFX)

  int _count = 0;

  void Prepare() override {
    _instructor->PlayAnimation(INSTRUCTOR_IDLE);
    _dolphin->PlayAnimation(DOLPHIN_IDLE);
  }

  void Setup() override {
    On(_dolphinTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnDolphin(other); });
    On(_fishToucher->onClick, [this] { Puff(); });
    // Dragged rather than tapped, the small fish only wags: it is no ball yet.
    On(_fishToucher->onRelease, [this] {
      WaitAndDoEndOfFrame([this, taps = _count] {
        if (_count == taps) Refuse(_fishToucher->GetObject());
      });
    });
    for (const auto& toucher :
         {_instructor->GetObject()->Get<Toucher>(), _dolphin->GetObject()->Get<Toucher>()})
      if (toucher) On(toucher->onPress, [toucher] { Refuse(toucher->GetObject()); });
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>(Inactive::Include))
      RefuseWhenDroppedInVain(*this, dragger);
  }

  void Puff() {
    ScaleTo(_fishToucher, _sizes[_count], kPuffSeconds);
    ++_count;
    if (_count != kPuffTaps) return;
    Play(inflateSFX);
    ReplaceWith(_fishToucher->GetObject(), _fish2);
  }

  // The bowling ball hurts only when it is carried to the dolphin: let go elsewhere, it slides home
  // past.
  static bool IsCarried(const Ref<Collider>& other) {
    const auto dragger = other->GetObject()->Get<Dragger>();
    return dragger && dragger->IsDragging();
  }

  void OnDolphin(const Ref<Collider>& other) {
    if (other->HasTag(Tags::CUSTOM_TAG_1)) {
      other->GetObject()->Hide();
      Play(chirpSFX);
      _dolphin->PlayAnimation(DOLPHIN_HAPPY);
      _instructor->PlayAnimation(INSTRUCTOR_HAPPY);
      Complete(1);
    } else if (other->HasTag(Tags::CUSTOM_TAG_2) && IsCarried(other)) {
      other->GetObject()->Hide();
      _dolphin->PlayAnimation(DOLPHIN_HIT);
      Play(punchSFX);
      WaitAndDo(kTrainerStartleDelay, [this] { _instructor->PlayAnimation(INSTRUCTOR_HIT); });
      Mistake(1, 2);
    }
  }
};

REGISTER_COMPONENT(Level104Stage3);

}  // namespace pondero
