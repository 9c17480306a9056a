/*
 * Sets a walking man against the player's progress: his feet reaching the snake lose the stage,
 * and the flute snapping into place wins it. The flute and the guitar stay locked until the mop's
 * tip breaks the glass. The cloud and the guitar, dragged onto his head, are ways to lose. The
 * walk and the snake's idle motion are both tweens, so a scene that takes over from them first has
 * to kill them.
 */
#include "levels/043/walk_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// A snake on his way. The mop breaks the music case open, and the flute charms the snake off.
class Level43Stage2 : public Level43WalkStage {
  static constexpr auto MAN_PLAYS_GUITAR_ANIM_STATE = "ManPlayingGuitar";
  static constexpr auto MAN_SCARED_ANIM_STATE = "ManScared";
  static constexpr auto MAN_THROWS_GLASS_ANIM_STATE = "ManThrows";

  Ref<TriggerEmitter> manFootTrigger, manHeadTrigger, glassTrigger;
  Ref<Dragger> mopDragger, guitarDragger;
  Ref<Snapper> fluteSnapper;
  Ref<Object> mopAnimationPosition, mopTip, glass, glassBroken, fluteSoundEffect, snake;
  Ref<Object> guitarAnimRef, trayAnimRef, glassAnimRef, trayAnimExtend, glassAnimExtend;
  Sound snakeRattleSFX, glassBreakSFX, fluteSnakeCharmerSFX;
  FIELDS(Level43WalkStage, manFootTrigger, manHeadTrigger, glassTrigger, mopDragger, guitarDragger,
         fluteSnapper, mopAnimationPosition, mopTip, glass, glassBroken, fluteSoundEffect, snake,
         guitarAnimRef, trayAnimRef, glassAnimRef, trayAnimExtend, glassAnimExtend, snakeRattleSFX,
         glassBreakSFX, fluteSnakeCharmerSFX)

  void Prepare() override { man->SetPosition(manStartPosition->Position()); }

  void Setup() override {
    Play(snakeRattleSFX);
    On(manHeadTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      const auto thing = other->GetObject();
      // The cloud and the guitar count only in the player's hand, not when he walks into one lying
      // in his way.
      if (thing == cloudDragger->GetObject() && cloudDragger->IsDragging()) {
        cloudDragger->Get<Sprite>()->order = 100;
        RainOnHim();
      } else if (thing == guitarDragger->GetObject() && guitarDragger->IsDragging()) {
        PlayTheGuitar();
      }
    });
    On(manFootTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == snake) MeetTheSnake();
    });
    On(glassTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      // Only the tip breaks the glass; the rest of the mop may pass through the trigger without
      // effect.
      if (other->GetObject() != mopTip) return;
      Play(glassBreakSFX);
      BreakTheGlass();
    });
    On(fluteSnapper->onSnapped, [this] { CharmTheSnake(); });
    // Swung at the snake, or anywhere but the case, the mop does nothing while the case stands.
    RefuseWhenDroppedInVain(*this, mopDragger, [this] { return glassTrigger->IsActive(); });
    // No end callback is given: getting across decides nothing here, the snake and the flute do.
    Walk(MAN_WALK_WITH_BOTH_HANDS_UP_ANIM_STATE);
    // An endless swell between 0.5 and 0.52. It holds the snake's scale until it is killed, which
    // CharmTheSnake does before turning the snake.
    ScaleTo(snake, Vec3{0.52f, 0.52f, 1}, 0.5f)
        .From(Vec3{0.5f, 0.5f, 1})
        .SetLoops(kForever, LoopType::Yoyo);
    // Both are out of reach until BreakTheGlass activates them.
    guitarDragger->Deactivate();
    fluteSnapper->GetDragger()->Deactivate();
  }

  void MeetTheSnake() {
    // The feet may enter the snake again, so the trigger is shut before the scene starts and the
    // mistake counts once.
    manFootTrigger->Deactivate();
    StopWalking();
    man->PlayAnimation(MAN_SCARED_ANIM_STATE);
    Play(maleWorriedScaredSFX);
    WaitAndDo(1, [this] {
      man->PlayAnimation(MAN_THROWS_GLASS_ANIM_STATE);
      Play(traySlideUpSFX);
    });
    Mistake(1, 1.5f);
  }

  void BreakTheGlass() {
    mopDragger->CancelDrag(false);
    // Keeps the glass from being broken twice. It also changes the answer of the mop's refusal
    // condition, which reads this same trigger.
    glassTrigger->Deactivate();
    // The swing takes 3 x 0.5 = 1.5 s: out to 20 degrees, back at 1 s, out again. The glass breaks
    // at 1.025 s, just as the last stroke begins.
    Sequence()
        .Append(LocalMove(mopDragger, mopAnimationPosition->Position(), 0.5f))
        .Join(LocalRotate(mopDragger, Vec3{0, 0, 20}, 0.5f)
                  .SetEase(Ease::OutBack)
                  .SetLoops(3, LoopType::Yoyo))
        .CallAt(1.025f,
                [this] {
                  glassBroken->Show();
                  glass->Hide();
                  guitarDragger->Activate();
                  fluteSnapper->GetDragger()->Activate();
                })
        .OnComplete([this] {
          // An odd number of yoyo passes leaves the mop tilted at 20 degrees, so it is turned
          // upright on its way home.
          mopDragger->ResetPosition();
          LocalRotate(mopDragger, Vec3{}, 0.5f);
        });
  }

  void PlayTheGuitar() {
    guitarDragger->Get<Sprite>()->order = 100;
    guitarDragger->CancelDrag(false);
    StopWalking();
    // The length of the fall also times the guitar's move, turn and scaling, so they all end
    // together.
    const float length = man->PlayAnimationAndGetLength(MAN_FALLS_GLASS_ANIM_STATE);
    Move(guitarDragger, guitarAnimRef->Position(), length).SetEase(Ease::OutQuad);
    Rotate(guitarDragger, guitarAnimRef->Angles(), length).SetEase(Ease::OutQuad);
    ScaleTo(guitarDragger, guitarAnimRef->Scale(), length).SetEase(Ease::OutQuad);
    Mistake(2, 2);
    // The swap comes 0.1 s before the fall ends: for a fall of 1.2 s, at 1.1 s. The poses of the
    // tray and the glass are read inside the callback, so the separate props appear where the
    // animation has brought them by then.
    WaitAndDo(length - 0.1f, [this] {
      for (auto [prop, ref] :
           {std::pair{trayAnimExtend, trayAnimRef}, {glassAnimExtend, glassAnimRef}}) {
        prop->SetPosition(ref->Position());
        prop->SetAngles(ref->Angles());
        prop->Show();
      }
      guitarDragger->Hide();
      man->PlayAnimation(MAN_PLAYS_GUITAR_ANIM_STATE);
    });
  }

  void CharmTheSnake() {
    StopWalking();
    // Ends the endless swell, which would otherwise go on writing the scale that the turn below
    // animates.
    KillTweens(snake);
    man->PlayAnimation(MAN_SCARED_ANIM_STATE);
    Play(fluteSnakeCharmerSFX);
    auto tune = Sequence();
    bool first = true;
    for (auto note : fluteSoundEffect->Children()) {
      // The pause goes before every note but the first, so four notes show at 0, 0.25, 0.5 and
      // 0.75 s.
      if (!first) tune.Wait(0.25f);
      first = false;
      tune.Call([note] { note->Show(); });
    }
    // A negative x scale mirrors the snake, so it turns round before it slides off. The target, 3
    // to the right, is worked out now, while the snake still stands in its place.
    tune.Append(ScaleTo(snake, Vec3{-0.5f, 0.5f, 1}, 0.5f))
        .Append(LocalMove(snake, snake->Position() + Vec3{3, 0, 0}, 2).SetEase(Ease::OutQuad));
    // The win is timed 1 s short of the tune's end. With four notes the tune lasts 0.75 + 0.5 + 2
    // = 3.25 s, which gives 2.25.
    Complete(tune.Duration() - 1);
  }
};

REGISTER_COMPONENT(Level43Stage2);

}  // namespace pondero
