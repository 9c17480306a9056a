#include "game/level/stage/card.h"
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
    On(_agentGlassesDragger->onDragStarted, [this] { ShowAgentsOwnPair(false); });
    On(_agentGlassesDragger->onDragEnded, [this] {
      if (_glasses) ShowAgentsOwnPair(true);
    });
    OnEnter(_sun, kUmbrella, [this](auto umbrella) { Scorch(umbrella); });
    OnEnter(_zurur, kUmbrella, [this](auto umbrella) { TakeUmbrella(umbrella); });
    OnEnter(_zurur, kGlasses, [this](auto glasses) { TakeGlasses(glasses); });
    OnEnter(_agent, kNecklace, [this](auto necklace) { Hypnotize(necklace); });
    // Tapped, Zurur only grumbles at the heat.
    StirWhenPressed(*this, _zururToucher, maleAngryWhirrSFX,
                    [this] { return Shake(_zururAnim, 0.35f, {0.05f, 0}, {.vibrato = 25}); });
  }

  void ShowAgentsOwnPair(bool shown) {
    _agentGlasses->SetEnabled(shown);
    _agentGlassesDragger->Get<Sprite>()->SetEnabled(!shown);
  }

  void Scorch(const Ref<Object>& umbrella) {
    umbrella->Get<Dragger>()->Deactivate();
    umbrella->Get<Sprite>()->color = _black;
    ComeOntoCard(umbrella);
    Mistake(2, 2);
  }

  // A drag may hold it partly beyond the card's edge; scorched, it no longer slides home, so it
  // comes wholly onto the card for the lost picture.
  void ComeOntoCard(const Ref<Object>& umbrella) {
    const Box drawn = umbrella->Get<Sprite>()->Bounds();
    const Vec2 stage = GetObject()->Position().XY();
    const Box card{StageCard::kBox.min + stage, StageCard::kBox.max + stage};
    const auto into = [](float low, float high, float cardLow, float cardHigh) {
      return std::max(0.f, cardLow - low) + std::min(0.f, cardHigh - high);
    };
    const Vec3 shift(into(drawn.min.x, drawn.max.x, card.min.x, card.max.x),
                     into(drawn.min.y, drawn.max.y, card.min.y, card.max.y), 0);
    if (shift != Vec3()) MoveBy(umbrella, shift, 0.2f).SetEase(Ease::OutQuad);
  }

  void TakeUmbrella(const Ref<Object>& umbrella) {
    Play(popSFX);
    const auto held = _umberallaInHand[_count++];
    ReplaceWith(umbrella, held);
    held->color = umbrella->Get<Sprite>()->color;
    _zururAnim->PlayAnimation("ZururUmbrella");
    CheckWin();
  }

  void TakeGlasses(const Ref<Object>& glasses) {
    ReplaceWith(glasses, _glassesZurur);
    if (_isSleep) {
      _glasses = true;
      CheckWin();
      return;
    }
    Play(heyProtestMaleAngrySFX);
    _zurur->Deactivate();
    Mistake(1, _agentAnim->PlayAnimationAndGetLength("AgentAngry"));
  }

  void Hypnotize(const Ref<Object>& necklace) {
    Play(wowMaleHypnotizedSFX);
    ReplaceWith(necklace, _animatedNecklace);
    _isSleep = true;
    _agentAnim->PlayAnimation("AgentHypnotized");
    WaitAndDo(1, [this] {
      _sleepSign->Show();
      _agentAnim->PlayAnimation("AgentSleeping");
    });
  }

  void CheckWin() {
    if (_count < _umberallaInHand.Count() || !_glasses) return;
    _zururAnim->PlayAnimation("ZururHappy");
    Complete();
  }
};

REGISTER_COMPONENT(Level15Stage2);

}  // namespace pondero
