#include "levels/kit/gags.h"
#include "levels/kit/tap_pulse.h"

namespace pondero {

// Find the unicorn. The scissors snip a lock of her rainbow hair wherever they are dragged; under
// the fifth lock is a horn, and only once it shows is a tap on her the answer.
class Level105Stage5 : public Stage {
  static constexpr auto WOMAN2_SAD = "Woman2Sad";
  static constexpr float kToStopSeconds = 0.3f, kSnipSeconds = 0.1f, kHomeSeconds = 0.2f;

  List<Ref<TriggerEmitter>> hairTES;
  Ref<Object> hair1, hair2, hair3, hair4, hair5, hair6;
  List<Color> hairColors;
  Ref<Object> scissor, scissorStartRef, hairCutRefs;
  Ref<Sprite> hairSpread;
  Ref<Character> woman2Animator;
  Sound scissorSFX, sadSighSFX;
  List<Ref<Toucher>> itemTouchers;
  FIELDS(Stage, hairTES, hair1, hair2, hair3, hair4, hair5, hair6, hairColors, scissor,
         scissorStartRef, hairCutRefs, hairSpread, woman2Animator, scissorSFX, sadSighSFX,
         itemTouchers)

  bool hornRevealed = false;

  void Prepare() override {}

  void Setup() override {
    for (const auto& hair : hairTES)
      On(hair->onTriggerEnter2D, [this, hair](Ref<Collider> other) { OnHair(hair, other); });
    ListenTapTheTagged(
        *this, itemTouchers,
        {.tag = Tags::CUSTOM_TAG_5, .ready = [this] { return hornRevealed; }, .blockInputs = true});
    RefuseWhenDroppedInVain(*this, scissor->Get<Dragger>());
  }

  // Only the scissors in the player's hand cut: not resting on a lock, nor on their way along one.
  void OnHair(const Ref<TriggerEmitter>& hair, const Ref<Collider>& other) {
    if (!other->HasTag(Tags::CUSTOM_TAG_9) || !IsDragged(other)) return;
    hair->Deactivate();
    HairCutProcess(hair->GetObject());
  }

  void HairCutProcess(const Ref<Object>& hair) {
    const Ref<Object> strands[] = {hair1, hair2, hair3, hair4, hair5, hair6};
    const std::string_view tags[] = {Tags::CUSTOM_TAG_1, Tags::CUSTOM_TAG_2, Tags::CUSTOM_TAG_3,
                                     Tags::CUSTOM_TAG_4, Tags::CUSTOM_TAG_5, Tags::CUSTOM_TAG_6};
    for (int i = 0; i < 6; ++i)
      if (hair->HasTag(tags[i])) return HairCut(strands[i], i == 4, hairColors[i]);
  }

  void HairCut(const Ref<Object>& hair, bool success, Color hairColor) {
    hairSpread->color = hairColor;
    hairSpread->GetObject()->Child(0)->Get<Sprite>()->color = hairColor;
    hairCutRefs->SetPosition(hair->Position());
    const auto dragger = scissor->Get<Dragger>();
    dragger->Deactivate();
    Play(scissorSFX);

    const auto spread = [this](bool shown) {
      return [this, shown] {
        hairSpread->GetObject()->SetActive(shown);
        ScissorChangeState();
      };
    };
    const auto toStop = [this](int stop) {
      return Move(scissor, hairCutRefs->Child(stop)->Position(), kToStopSeconds);
    };
    auto cut = Sequence();
    cut.Append(toStop(0)).Call([this] { ScissorChangeState(); }).Wait(kSnipSeconds);
    for (const bool shown : {true, false, true}) cut.Call(spread(shown)).Wait(kSnipSeconds);
    cut.Append(toStop(1));
    for (const bool shown : {false, true, false, true}) cut.Call(spread(shown)).Wait(kSnipSeconds);
    cut.Append(toStop(2));
    for (const bool shown : {false, true, false}) cut.Call(spread(shown)).Wait(kSnipSeconds);
    cut.Call([this, hair, success] {
      ScissorChangeState();
      hair->Child(0)->Hide();
      if (!success) return;
      hornRevealed = true;
      woman2Animator->PlayAnimation(WOMAN2_SAD);
      Play(sadSighSFX);
    });
    cut.Append(Move(scissor, scissorStartRef->Position(), kHomeSeconds));
    cut.Call([dragger] { dragger->Activate(); });
  }

  // Twelve of these to a cut, so the scissors end as they began.
  void ScissorChangeState() {
    const auto shut = scissor->Child(0), open = scissor->Child(1);
    if (shut->IsActiveSelf())
      ReplaceWith(shut, open);
    else
      ReplaceWith(open, shut);
  }
};

REGISTER_COMPONENT(Level105Stage5);

}  // namespace pondero
