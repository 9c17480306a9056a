#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The werewolf is stopped in three steps: the spider webs it, the rope ties it, the snake fells
// it. The snake before the rope only gets thrown back.
class Level77Stage3 : public Stage {
  static constexpr auto kSpider = "CustomTag1", kRope = "CustomTag2", kSnake = "CustomTag3";
  static constexpr auto kBait = "CustomTag9";

  Ref<Character> _quill, _wereWolf;
  Ref<TriggerEmitter> _webPos, _wolfTrigger;
  Ref<Dragger> _spider, _rope, _snake, _steak;
  Ref<Object> _spiderOnRail, _webOnWolf, _ropeOnWolf, _snakeOnWolf, _throwingSnake;
  Ref<Object> _spiderSourceOnRail, _spiderTargetOnWolf, _spiderTargetOnRoad;
  // Dr Quill's plan in his thought bubble, until it has played out.
  Ref<Object> _spiderDream;
  Sound stageStartSFX, wolfReachSFX, snakeThrowSFX, wolfStuckSFX, wolfFallSFX;
  FIELDS(Stage, _quill, _wereWolf, _webPos, _wolfTrigger, _spider, _rope, _snake, _steak,
         _spiderOnRail, _webOnWolf, _ropeOnWolf, _snakeOnWolf, _throwingSnake, _spiderSourceOnRail,
         _spiderTargetOnWolf, _spiderTargetOnRoad, _spiderDream, stageStartSFX, wolfReachSFX,
         snakeThrowSFX, wolfStuckSFX, wolfFallSFX)

  // The thrown snake's flight, as the scene gives it, and the grass it lands on.
  static constexpr float kThrow = 1, kGrass = -2.9f;
  // How far he topples back from the tree.
  static constexpr float kFallBack = 0.4f;

  bool _canStrangle = false, _canCapture = false;

  void Prepare() override {
    _quill->PlayAnimation("DrQuillScaredIdle");
    _wereWolf->PlayAnimation("WerewolfIdle");
  }

  void Setup() override {
    Play(stageStartSFX);
    On(_webPos->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kSpider) && _spider->IsDragging()) Web(other);
    });
    On(_wolfTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { AtTheWolf(other); });
    // The rope on the werewolf before the web holds him, or anything let go where nothing takes
    // it, wags on its way home.
    for (const auto& thing : {_spider, _rope, _snake, _steak})
      RefuseWhenDroppedInVain(*this, thing);
  }

  void Web(Ref<Collider> spider) {
    ReplaceWith(spider->GetObject(), _spiderOnRail);
    Play(wolfStuckSFX);
    _webPos->Deactivate();
    _wereWolf->PlayAnimation("WerewolfTangled2");
    _webOnWolf->Show();
    AnchorLine(_spiderTargetOnWolf).OnComplete([this] {
      _canStrangle = true;
      WaitAndDo(1, [this] { AnchorLine(_spiderTargetOnRoad); });
    });
  }

  // The free end of the spider's line goes to the anchor; the tween returned is the turn.
  Tween AnchorLine(Ref<Object> anchor) {
    _spiderSourceOnRail->SetParent(anchor);
    LocalMove(_spiderSourceOnRail, Vec3(), 0.2f);
    return LocalRotate(_spiderSourceOnRail, Vec3(), 0.2f);
  }

  void AtTheWolf(Ref<Collider> other) {
    if (other->HasTag(kRope) && _rope->IsDragging()) {
      if (!_canStrangle) return;
      _wereWolf->PlayAnimation("WerewolfTangled");
      ReplaceWith(other->GetObject(), _ropeOnWolf);
      _canCapture = true;
    } else if (other->HasTag(kSnake) && _snake->IsDragging()) {
      DisableInputs();
      if (_canCapture) {
        ReplaceWith(other->GetObject(), _snakeOnWolf);
        // Dr Quill's plan has played out: he no longer needs to think it through.
        _spiderDream->Hide();
        // Felled, he lies clear of the silk that ran down to his head: it would hang on to nothing.
        if (const auto strand = GetObject()->Find("strand")) strand->Hide();
        // Its work done, the spider lets go of its line, which would hang on from above the card.
        _spiderSourceOnRail->Child(0)->Hide();
        _wereWolf->PlayAnimation("WerewolfFalls");
        // He topples a step back from the tree, so his head comes to rest clear of its trunk.
        LocalMoveX(_wereWolf, -kFallBack, 0.5f).SetRelative().SetEase(Ease::OutQuad);
        Play(wolfFallSFX);
        _quill->PlayAnimation("DrQuillHappy");
        Complete(1);
      } else {
        Play(snakeThrowSFX);
        ReplaceWith(other->GetObject(), _throwingSnake);
        // Flung up and away, it lands on the grass rather than hanging where its throw ends.
        WaitAndDo(kThrow, [this] { MoveY(_throwingSnake, kGrass, 0.4f).SetEase(Ease::InQuad); });
        _wereWolf->PlayAnimation("WerewolfSnake");
        Mistake(1, 2);
      }
    } else if (other->HasTag(kBait)) {
      Play(wolfReachSFX);
      Mistake(1, 1);
    }
  }
};

REGISTER_COMPONENT(Level77Stage3);

}  // namespace pondero
