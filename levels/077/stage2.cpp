#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Tapped, the snake slithers to the stump. Stand the spear in the stump and put the spool on it
// first, and the snake winds itself round the spool.
class Level77Stage2 : public Stage {
  static constexpr auto kSpear = "CustomTag1", kSpool = "CustomTag2";

  Ref<Character> _quill;
  Ref<TriggerEmitter> _stump, _spear;
  Ref<Sprite> _spoolOnSpear, _snakeCatch1, _snakeCatch2, _snakeSprite;
  Ref<Toucher> _snake;
  Ref<Object> _snakeTarget;
  Ref<Dragger> _looseSpear, _looseSpool;
  // What the snake dreams of winding round, until it sets off.
  Ref<Object> _dream;
  Sound snakeMoveSFX, spearStickSFX, spoolStickSFX, snakeWrapSFX;
  FIELDS(Stage, _quill, _stump, _spear, _spoolOnSpear, _snakeCatch1, _snakeCatch2, _snakeSprite,
         _snake, _snakeTarget, _looseSpear, _looseSpool, _dream, snakeMoveSFX, spearStickSFX,
         spoolStickSFX, snakeWrapSFX)

  bool _canCatch = false;

  void Prepare() override {}

  void Setup() override {
    OnEnter(_stump, kSpear, [this](auto spear) {
      Play(spearStickSFX);
      ReplaceWith(spear->GetObject(), _spear->GetObject());
    });
    OnEnter(_spear, kSpool, [this](auto spool) {
      Play(spoolStickSFX);
      ReplaceWith(spool->GetObject(), _spoolOnSpear->GetObject());
      _canCatch = true;
    });
    // The spool on the bare stump, or either let go where nothing takes it, wags on its way home.
    RefuseWhenDroppedInVain(*this, _looseSpear);
    RefuseWhenDroppedInVain(*this, _looseSpool);
    On(_snake->onClick, [this] { StartRoutine(Slither()); });
  }

  Routine Slither() {
    DisableInputs();
    _dream->Hide();
    Play(snakeMoveSFX);
    LocalRotate(_snake, Vec3(0, 180, 0), 0.1f);
    co_await LocalMove(_snake, _snakeTarget->LocalPosition(), 1);
    if (!_canCatch) {
      Mistake(1, 1);
      co_return;
    }
    Play(snakeWrapSFX);
    _quill->PlayAnimation("DrQuillHappy");
    Fade(_snakeSprite, 0, 1);
    WaitAndDo(0.5f, [this] { _snakeCatch1->Show(); });
    WaitAndDo(1, [this] { _snakeCatch2->Show(); });
    Complete(2);
  }
};

REGISTER_COMPONENT(Level77Stage2);

}  // namespace pondero
