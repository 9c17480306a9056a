/*
 * Collects gifts for Zurur and checks for the win after each one that counts. Umbrellas fill his
 * hands one by one, while the glasses count only if the necklace has put the agent to sleep first.
 * An umbrella dropped on the sun, or glasses taken from a waking agent, is a mistake.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Zurur needs three umbrellas and the agent's sunglasses, which only a sleeping agent will lend.
class Level15Stage2 : public Stage {
  static constexpr auto kUmbrella = "CustomTag1", kNecklace = "CustomTag2", kGlasses = "CustomTag3";

  Ref<Character> _zururAnim, _agentAnim;
  List<Ref<Sprite>> _umberallaInHand;
  Ref<TriggerEmitter> _zurur, _agent, _sun;
  Ref<Toucher> _zururToucher;
  Ref<Sprite> _agentGlasses;
  Ref<Dragger> _agentGlassesDragger;
  Ref<Object> _glassesZurur, _animatedNecklace, _sleepSign;
  Color _black;
  Sound maleAngryWhirrSFX, heyProtestMaleAngrySFX, wowMaleHypnotizedSFX, popSFX;
  FIELDS(Stage, _zururAnim, _agentAnim, _umberallaInHand, _zurur, _agent, _sun, _zururToucher,
         _agentGlasses, _agentGlassesDragger, _glassesZurur, _animatedNecklace, _sleepSign, _black,
         maleAngryWhirrSFX, heyProtestMaleAngrySFX, wowMaleHypnotizedSFX, popSFX)

  int _count = 0;
  bool _glasses = false, _isSleep = false;

  void Prepare() override {
    _agentAnim->PlayAnimation("AgentIdle");
    _zururAnim->PlayAnimation("ZururIdle");
  }

  void Setup() override {
    Play(maleAngryWhirrSFX);
    // Taken off his face, and worn again once they are back on it.
    CarriedLook(
        _agentGlassesDragger, [this] { ShowAgentsOwnPair(false); },
        [this] { ShowAgentsOwnPair(true); });
    OnEnter(_sun, kUmbrella, [this](auto umbrella) { Scorch(umbrella); });
    OnEnter(_zurur, kUmbrella, [this](auto umbrella) { TakeUmbrella(umbrella); });
    OnEnter(_zurur, kGlasses, [this](auto glasses) { TakeGlasses(glasses); });
    OnEnter(_agent, kNecklace, [this](auto necklace) { Hypnotize(necklace); });
    // Tapped, Zurur only grumbles at the heat.
    StirWhenPressed(*this, _zururToucher, maleAngryWhirrSFX,
                    [this] { return Shake(_zururAnim, 0.35f, {0.05f, 0}, {.vibrato = 25}); });
  }

  void ShowAgentsOwnPair(bool shown) {
    // The two sprites get opposite values, so the pair is seen either on his face or under the
    // finger, never on both.
    _agentGlasses->SetEnabled(shown);
    _agentGlassesDragger->Get<Sprite>()->SetEnabled(!shown);
  }

  void Scorch(const Ref<Object>& umbrella) {
    umbrella->Get<Dragger>()->Deactivate();
    // Blackened before the mistake, with the dragger off, so the ruined umbrella stays where it
    // burned.
    umbrella->Get<Sprite>()->color = _black;
    Mistake(2, 2);
  }

  void TakeUmbrella(const Ref<Object>& umbrella) {
    Play(popSFX);
    // Umbrellas go into slots 0, 1, 2 in order of arrival, whichever they are. The list must hold
    // a slot for each umbrella in the scene.
    const auto held = _umberallaInHand[_count++];
    ReplaceWith(umbrella, held);
    // The slot takes on the colour of the umbrella dropped, since any umbrella may land in any
    // slot.
    held->color = umbrella->Get<Sprite>()->color;
    _zururAnim->PlayAnimation("ZururUmbrella");
    CheckWin();
  }

  void TakeGlasses(const Ref<Object>& glasses) {
    // He puts them on in both cases; what differs is whether the agent notices.
    ReplaceWith(glasses, _glassesZurur);
    if (_isSleep) {
      _glasses = true;
      CheckWin();
      return;
    }
    Play(heyProtestMaleAngrySFX);
    // Zurur accepts nothing more while the agent's anger plays out.
    _zurur->Deactivate();
    Mistake(1, _agentAnim->PlayAnimationAndGetLength("AgentAngry"));
  }

  void Hypnotize(const Ref<Object>& necklace) {
    Play(wowMaleHypnotizedSFX);
    ReplaceWith(necklace, _animatedNecklace);
    // Set at once and not with the sleep sign 1 s later, so glasses given to Zurur in between
    // already count.
    _isSleep = true;
    _agentAnim->PlayAnimation("AgentHypnotized");
    WaitAndDo(1, [this] {
      _sleepSign->Show();
      _agentAnim->PlayAnimation("AgentSleeping");
    });
  }

  void CheckWin() {
    // Called after umbrellas and glasses alike, so the order is free: three umbrellas without
    // glasses stop here, and the glasses then pass.
    if (_count < _umberallaInHand.Count() || !_glasses) return;
    _zururAnim->PlayAnimation("ZururHappy");
    Complete();
  }
};

REGISTER_COMPONENT(Level15Stage2);

}  // namespace pondero
