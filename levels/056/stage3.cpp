#include "levels/kit/gags.h"

namespace pondero {

// The man punches the agent every three seconds, a heart a punch. Put the knob on the power bar
// and slide it full before the third heart goes, and the agent strikes back.
class Level56Stage3 : public Stage {
  Ref<Character> _agentAnim, _manAnim;
  Ref<TriggerEmitter> _bar;
  Ref<Object> _knobOnBar, dragger, stub;
  Ref<Dragger> _knobDragger;
  Ref<Sprite> fillBar;
  List<Ref<Object>> _hearts;
  Sound badGuyPunchSFX, fallShortSFX, popSFX, punchSFX;
  FIELDS(Stage, _agentAnim, _manAnim, _bar, _knobOnBar, dragger, stub, _knobDragger, fillBar,
         _hearts, badGuyPunchSFX, fallShortSFX, popSFX, punchSFX)

  float _hitTime = 0;
  bool _canHit = true, _isEnd = false;
  int _heartCount = -1;

  void Prepare() override {
    _agentAnim->PlayAnimation("AgentBeaten");
    _manAnim->PlayAnimation("ManIdle");
  }

  void Setup() override {
    // The grip let go short of its stem wags on its way back to the road.
    RefuseWhenDroppedInVain(*this, _knobDragger);
    OnEnter(_bar, "CustomTag1", [this](Ref<Collider> knob) {
      Play(popSFX);
      // Back on its stem, the grip is whole again: the stem slides with it.
      stub->Hide();
      ReplaceWith(knob->GetInParent<Dragger>(), _knobOnBar);
    });
  }

  void Update() override {
    FillTheBar();
    Punch();
  }

  void FillTheBar() {
    const float x = dragger->LocalPosition().x / 1.6f;
    const float width = x < 0 ? 2.5f : 2.5f + 2.5f * std::min(x, 1.0f);
    fillBar->size = SpriteSize(Vec2{width, fillBar->Size().y});
    if (width <= 4.8f || _isEnd) return;
    _isEnd = true;
    _agentAnim->PlayAnimation("AgentAttacks");
    WaitAndDo(0.25f, [this] {
      Play(punchSFX);
      _manAnim->PlayAnimation("ManFall2");
    });
    Complete(2);
  }

  void Punch() {
    _hitTime += Time::Delta();
    if (_hitTime < 3 || !_canHit || _isEnd) return;
    _canHit = false;
    _manAnim->PlayAnimation("ManPunches");
    Play(badGuyPunchSFX);
    if (_heartCount >= _hearts.Count() - 1) return;
    if (++_heartCount == 2) _knobDragger->Deactivate();
    const int heart = _heartCount;
    WaitAndDo(0.5f, [this, heart] {
      // Full before the punch lands, the bar wins: the agent strikes back and keeps his heart.
      if (_isEnd) return;
      _hearts[heart]->Hide();
      _manAnim->PlayAnimation("ManIdle");
      _hitTime = 0;
      _canHit = true;
      if (_heartCount != 2) return;
      DisableInputs();
      dragger->Get<Dragger>()->Deactivate();
      Play(fallShortSFX);
      _agentAnim->PlayAnimation("AgentFalls");
      Mistake(1, 1);
    });
  }
};

REGISTER_COMPONENT(Level56Stage3);

}  // namespace pondero
