#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Nobody can tell the juiciest apple by looking. Zurur has to taste them all.
class Level1Stage2 : public Stage {
  List<Ref<Toucher>> normalTouchers, juiceTouchers;
  List<Ref<Object>> bittenApples;
  Ref<Character> character;
  Ref<Object> characterHandMask, peekingZurur;
  Sound slideUpSFX, eatSFX;
  FIELDS(Stage, normalTouchers, juiceTouchers, bittenApples, character, characterHandMask,
         peekingZurur, slideUpSFX, eatSFX)

  bool _isCharacterShown = false;
  int _eatCount = 0;
  SoundHandle _currentEatSound;

  void Prepare() override {
    character->Hide();
    characterHandMask->Hide();
  }

  void Setup() override {
    for (int i = 0; i < normalTouchers.Count(); ++i) {
      // A press, so that an apple pulled at calls the taster as a tap does.
      On(normalTouchers[i]->onPress, [this] { CallTheTaster(); });
      On(normalTouchers[i]->Get<Snapper>()->onSnapped,
         [this, i](auto mouth) { StartRoutine(Eat(i, mouth)); });
      On(juiceTouchers[i]->onClick, [this, i] { Choose(i); });
      // Let go away from his mouth, or while he still chews the last one, it wags on its way back.
      RefuseWhenDroppedInVain(*this, normalTouchers[i]->Get<Dragger>());
    }
  }

  void CallTheTaster() {
    if (std::exchange(_isCharacterShown, true)) return;
    // The face at the window ducks away as he comes round to the door.
    MoveBy(peekingZurur, {0, -1.2f}, 0.3f).SetEase(Ease::InQuad).OnComplete([this] {
      peekingZurur->Hide();
    });
    character->Show();
    MoveX(character, -5, 1).From().OnComplete([this] {
      characterHandMask->Show();
      for (auto apple : normalTouchers) {
        apple->Deactivate();
        apple->Get<Dragger>()->Activate();
      }
    });
    Play(slideUpSFX);
    // The cross waits for the taster to be in place, or it would land on his face.
    Mistake({.MistakeNo = 1, .Delay = 1, .RestartStage = false, .CostsZibboToken = false});
  }

  Routine Eat(int i, Ref<TriggerEmitter> mouth) {
    character->PlayAnimation("ZururEats");
    _currentEatSound.Stop();
    _currentEatSound = Play(eatSFX);
    co_await Delay(0.4f);
    bittenApples[i]->SetParent(normalTouchers[i]->Parent());
    ReplaceWith(normalTouchers[i], bittenApples[i], true);
    co_await Delay(0.5f);
    juiceTouchers[i]->Show();
    ScaleTo(juiceTouchers[i], 0, 0.1f).From();
    co_await Delay(0.1f);
    ++_eatCount;
    character->PlayAnimation("ZururEatsIdle");
    bittenApples[i]->Hide();
    mouth->Activate();
  }

  void Choose(int juice) {
    if (_eatCount < normalTouchers.Count()) {
      Mistake({.MistakeNo = 2, .RestartStage = false});
    } else if (juice != 0) {
      Mistake({.MistakeNo = 3, .RestartStage = false});
    } else {
      Complete();
    }
  }
};

REGISTER_COMPONENT(Level1Stage2);

}  // namespace pondero
