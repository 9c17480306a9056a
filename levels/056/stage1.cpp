#include "levels/kit/gags.h"

namespace pondero {

// A straight shot would hit the woman, so the bullet must bounce: put both mirrors in their places,
// then tap the agent. A bullet that goes astray lets the man run off with her.
class Level56Stage1 : public Stage {
  Ref<Character> _agentAnim, _womanAnim, _manAnim;
  Ref<Toucher> _agent;
  Ref<Object> _bullet, _target, _target2, _manTarget, _woman2;
  Ref<TriggerEmitter> _pt1, _pt2, _manTrigger, _bulletTrigger;
  Sound levelStartSFX, womanScreamSFX, agentShootSFX, bulletBounceSFX, manFallBonkSFX;
  FIELDS(Stage, _agentAnim, _womanAnim, _manAnim, _agent, _bullet, _target, _target2, _manTarget,
         _woman2, _pt1, _pt2, _manTrigger, _bulletTrigger, levelStartSFX, womanScreamSFX,
         agentShootSFX, bulletBounceSFX, manFallBonkSFX)

  bool _isFilled1 = false, _isFilled2 = false, _canReflect1 = false, _canReflect2 = false;
  Tween _bulletTween;

  void Prepare() override {
    _agentAnim->PlayAnimation("AgentIdle");
    _womanAnim->PlayAnimation("WomanIdle");
    _manAnim->PlayAnimation("ManIdle");
  }

  void Setup() override {
    Play(levelStartSFX);
    On(_agent->onClick, [this] { Shoot(); });
    // A mirror let go short of its hook wags on its way back to the road.
    for (const auto& mirror : GetAllInChildren<Dragger>()) RefuseWhenDroppedInVain(*this, mirror);
    On(_pt1->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (Fill(other, _pt1, _isFilled1, _canReflect1)) return;
      if (!other->HasTag("CustomTag2") || !_canReflect1) return;
      Play(bulletBounceSFX);
      _bulletTween.Kill();
      _bulletTween = LocalRotate(_bullet, Vec3{0, 0, 90}, 0.1f).OnComplete([this] {
        LocalMove(_bullet, _target2->LocalPosition(), 0.5f).SetEase(Ease::Linear);
      });
    });
    On(_pt2->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (Fill(other, _pt2, _isFilled2, _canReflect2)) return;
      if (!other->HasTag("CustomTag2") || !_canReflect2) return;
      Play(bulletBounceSFX);
      KillTweens(_bullet);
      _bulletTween.Kill();
      _bulletTween = LocalRotate(_bullet, Vec3{}, 0.01f).OnComplete([this] {
        LocalMove(_bullet, _manTrigger->LocalPosition(), 0.25f).SetEase(Ease::Linear);
      });
    });
    OnEnter(_manTrigger, "CustomTag2", [this](Ref<Collider> bullet) {
      _bulletTween.Kill();
      KillTweens(_bullet);
      bullet->Hide();
      _manAnim->PlayAnimation("ManFall");
      Play(manFallBonkSFX);
      _womanAnim->PlayAnimation("WomanHappy");
      Complete(1);
    });
    OnEnter(_bulletTrigger, "CustomTag8", [this] { RunOff(); });
  }

  // A mirror brought to its empty place stays there.
  bool Fill(const Ref<Collider>& other, const Ref<TriggerEmitter>& place, bool& filled,
            bool& canReflect) {
    if (!other->HasTag("CustomTag1") || filled) return false;
    filled = true;
    other->GetInParent<Dragger>()->Hide();
    place->Get<Sprite>()->SetEnabled(true);
    // And the wire it hangs by from the hook.
    for (const auto& wire : place->GetObject()->Children()) wire->Show();
    canReflect = true;
    return true;
  }

  void Shoot() {
    _agent->Deactivate();
    _bullet->Show();
    _agentAnim->PlayAnimation("AgentShoots");
    Play(agentShootSFX);
    _bulletTween = LocalMove(_bullet, _target->LocalPosition(), 0.5f).SetEase(Ease::Linear);
  }

  void RunOff() {
    _bulletTween.Kill();
    KillTweens(_bullet);
    _bullet->Hide();
    _manAnim->PlayAnimation("ManRun");
    ReplaceWith(_womanAnim, _woman2);
    Play(womanScreamSFX);
    LocalMoveX(_manAnim, _manTarget->LocalPosition().x, 0.5f);
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level56Stage1);

}  // namespace pondero
