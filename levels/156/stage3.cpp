#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Pull the shelves away: the cat that can fly is the one that does not fall.
class Level156Stage3 : public Stage {
  static constexpr float kFallSpeed = 5;

  struct CatData {
    Ref<Character> catAnimator;
    Ref<Dragger> assignedShelf;
    bool isSpecialCat = false;
    bool hasFallen = false;
    RECORD_FIELDS(catAnimator, assignedShelf, isSpecialCat)
  };

  List<CatData> _cats;
  Ref<Toucher> _specialCatToucher;
  // Her answer to a tap while she sits: why she need not fly yet.
  Ref<Object> _notYet;
  bool _specialCatFlies = false;
  RoutineHandle _sayingNotYet;
  float _fallThresholdX = 1.05f;
  float _groundLevelY = -4.5f;
  Sound birdWingFlapFlutterFlySFX, catMeowSFX, angryCatSFX;
  FIELDS(Stage, _cats, _specialCatToucher, _notYet, _fallThresholdX, _groundLevelY,
         birdWingFlapFlutterFlySFX, catMeowSFX, angryCatSFX)

  void Setup() override {
    // Tapped while she still sits on her shelf, she only stirs: she does not count until she flies.
    On(_specialCatToucher->onPress, [this] {
      if (_specialCatFlies) {
        Complete();
        return;
      }
      Play(catMeowSFX);
      ShakeRotation(_specialCatToucher, 0.3f, 6);
      SayNotYet();
    });
    for (CatData& cat : _cats) {
      On(cat.assignedShelf->onDrag, [this, &cat] { OnShelfDragged(cat); });
      if (cat.isSpecialCat) continue;
      On(cat.catAnimator->Get<Toucher>()->onClick, [this, &cat] {
        Play(angryCatSFX);
        cat.catAnimator->PlayAnimation("CatOffended");
        Mistake(1);
      });
    }
  }

  void SayNotYet() {
    _sayingNotYet.Stop();
    KillTweens(_notYet);
    _notYet->SetScale({1, 1, 1});
    GrowIn(_notYet, 0.25f);
    _sayingNotYet = WaitAndDo(1.8f, [this] { _notYet->Hide(); });
  }

  void OnShelfDragged(CatData& cat) {
    const float gap = std::abs(cat.catAnimator->Position().x - cat.assignedShelf->Position().x);
    if (cat.hasFallen || gap < _fallThresholdX) return;
    cat.hasFallen = true;
    cat.isSpecialCat ? Fly(cat.catAnimator) : Fall(cat.catAnimator);
  }

  void Fly(Ref<Character> cat) {
    _notYet->Hide();
    Play(birdWingFlapFlutterFlySFX);
    cat->PlayAnimation("CatFlying");
    _specialCatFlies = true;
    MoveBy(cat, {0, 0.5f}, 0.3f);
  }

  void Fall(Ref<Character> cat) {
    Play(catMeowSFX);
    cat->PlayAnimation("CatFalls");
    MoveY(cat, _groundLevelY + Random::Range(0.f, 0.2f), kFallSpeed)
        .SetSpeedBased()
        .SetEase(Ease::InQuad)
        .OnComplete([=, this] { MoveBy(cat, {0, 0.05f}, 0.05f).SetLoops(2, LoopType::Yoyo); });
  }
};

REGISTER_COMPONENT(Level156Stage3);

}  // namespace pondero
