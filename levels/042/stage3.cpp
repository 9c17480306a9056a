/*
 * Plays a chain of gags in which each step opens the next. The knife entering the couch's trigger
 * starts a cut that reveals the springs, and each spring that snaps into place raises a counter.
 * At two, the couch accepts Wanda, and sitting down switches on the click target that launches the
 * couch and wins. The same counter decides whether a loose spring still throws her off, and the
 * knife can hurt her before or after the cut.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The old couch must go, and it is full of springs: cut two out, set them on the seat, sit Wanda
// down on them and let go. The couch bounces out of the window; the knife stays off Wanda.
class Level42Stage3 : public Stage {
  static constexpr auto kSpring = "CustomTag1";
  static constexpr auto WANDA_SAD_ANIM_STATE = "WandaSad", WANDA_HURT_ANIM_STATE = "WandaHurt";
  static constexpr auto WANDA_FLIES_ANIM_STATE = "WandaFlies";
  static constexpr auto WANDA_SITTING_ANIM_STATE = "WandaSitting";
  static constexpr auto WANDA_HAPPY2_ANIM_STATE = "WandaHappy2";

  Ref<Character> wandaAnimator;
  Ref<Toucher> jumpToucher;
  Ref<TriggerEmitter> couchTrigger, wandaTrigger, maskTrigger;
  List<Ref<Snapper>> springSnappers;
  Ref<Dragger> knifeDragger, wandaDragger;
  List<Ref<Object>> knifeTargets;
  Ref<Object> couchWindowEnterPosition, couchWindowExitPosition, springWomanPosition;
  Ref<Object> knifeWandaPosition, windowMask, wandaBlood, knifeBlood;
  Sound knifeCutSFX, popSFX, springCreakSFX, boingLongSFX;
  FIELDS(Stage, wandaAnimator, jumpToucher, couchTrigger, wandaTrigger, maskTrigger, springSnappers,
         knifeDragger, wandaDragger, knifeTargets, couchWindowEnterPosition,
         couchWindowExitPosition, springWomanPosition, knifeWandaPosition, windowMask, wandaBlood,
         knifeBlood, knifeCutSFX, popSFX, springCreakSFX, boingLongSFX)

  Vec3 wandaStartPosition, knifeStartRotation;
  // Set at the first cut and never cleared, so the couch is cut once. The knife itself comes back
  // into use afterwards.
  bool isKnifeUsed = false;
  // Only goes up, once for each onSnapped. Below 2 a spring touching Wanda throws her and the
  // couch ignores her; at 2 both answers turn round.
  int snappedSpringCount = 0;

  void Prepare() override { wandaAnimator->PlayAnimation(WANDA_SAD_ANIM_STATE); }

  void Setup() override {
    // Both are read before anything moves: the cut turns the knife back to this rotation, and
    // BedJump brings Wanda back to this position.
    knifeStartRotation = knifeDragger->Angles();
    wandaStartPosition = wandaDragger->Position();
    // Both cases ask for a drag in progress, so an object carried into the couch by a tween, as
    // the knife is during its own cut, does not count as the player's move.
    On(couchTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      const auto thing = other->GetObject();
      if (thing == knifeDragger->GetObject() && !isKnifeUsed && knifeDragger->IsDragging()) {
        OnKnifeTriggered();
      } else if (thing == wandaDragger->GetObject() && wandaDragger->IsDragging() &&
                 snappedSpringCount == 2) {
        SitDown();
      }
    });
    for (auto spring : springSnappers)
      On(spring->onSnapped, [this, spring] { OnSpringSnapped(spring); });
    On(jumpToucher->onClick, [this] { BedJump(); });
    // The knife counts only while it is dragged, but a spring counts only while Wanda is not, so
    // carrying her past a loose spring does not launch her. The tagged collider may sit below the
    // draggable object, hence the search for the Dragger in its parents.
    On(wandaTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == knifeDragger->GetObject() && knifeDragger->IsDragging()) {
        HurtWanda();
      } else if (other->HasTag(kSpring) && !wandaDragger->IsDragging() && snappedSpringCount < 2) {
        JumpWanda(other->GetObject()->GetInParent<Dragger>());
      }
    });
    wandaAnimator->PlayAnimation(WANDA_SAD_ANIM_STATE);
    // Put on the couch before two springs wait on its seat, she gets up and goes back.
    RefuseWhenDroppedInVain(*this, wandaDragger);
  }

  void OnKnifeTriggered() {
    // Set before the animation starts, so that the knife entering the trigger again during the cut
    // cannot start a second one.
    isKnifeUsed = true;
    knifeDragger->CancelDrag(false);
    auto cut = Sequence().Append(Rotate(knifeDragger, 160, 0.3f));
    // Targets and springs are paired by index: cutting at knifeTargets[i] reveals
    // springSnappers[i]. The spring list therefore needs at least as many entries as the target
    // list.
    for (size_t i = 0; i < knifeTargets.size(); ++i) {
      // The knife is placed by its own position, 0.3 to the right of the target and 0.65 above it.
      // A target at (1, 2) puts it at (1.3, 2.65).
      const Vec3 point = knifeTargets[i]->Position() + Vec3{0.3f, 0.65f, 0};
      cut.Append(Move(knifeDragger, point, 0.3f).SetEase(Ease::Linear));
      // Round and round the cut, a finger's width.
      for (int step = 0; step <= 8; ++step) {
        // Nine points 45 degrees apart make one closed circle: step 0 is at 0 degrees, step 2 at
        // 90 with an offset of (0, 0.05), and step 8 at 360, back where it began. At 0.1 s each, a
        // circle takes 0.9 s.
        const float angle = 45.f * step * kDegToRad;
        cut.Append(
            Move(knifeDragger, point + Vec3{std::cos(angle), std::sin(angle), 0} * 0.05f, 0.1f)
                .SetEase(Ease::Linear));
      }
      // Queued behind the circle, so a spring appears only once its own cut is finished. The index
      // is captured by value because the loop is long over by then.
      cut.Call([this, i] {
        auto spring = springSnappers[i];
        spring->Show();
        auto sprite = spring->Get<Sprite>();
        // Made transparent at once, so the fade starts from nothing.
        sprite->color.a = 0;
        Fade(sprite, 1, 0.3f);
      });
      Play(knifeCutSFX);
    }
    // The knife is handed back only after the last target, when it has turned to its starting
    // angle.
    cut.Append(Rotate(knifeDragger, knifeStartRotation, 0.3f)).OnComplete([this] {
      wandaAnimator->PlayAnimation(WANDA_SAD_ANIM_STATE);
      knifeDragger->ResetPosition();
      knifeDragger->Activate();
    });
  }

  void OnSpringSnapped(Ref<Snapper> spring) {
    spring->Get<Sprite>()->order = 2;
    // The callbacks in Setup read this count at each contact, so nothing else has to be switched
    // when the second spring lands.
    ++snappedSpringCount;
    Play(popSFX);
  }

  void HurtWanda() {
    knifeDragger->CancelDrag(false);
    wandaAnimator->PlayAnimation(WANDA_HURT_ANIM_STATE);
    const Vec3 cut = knifeWandaPosition->Position();
    // The approach takes 0.4 s and the three yoyo passes 1.2 s, so the knife goes home and the
    // blood shows at 1.6 s. Both stains then fade in together over 1.5 s.
    Sequence()
        .Append(Move(knifeDragger, cut, 0.4f).SetEase(Ease::OutQuad))
        .Append(Move(knifeDragger, cut + Vec3{-0.2f, 0, 0}, 0.4f)
                    .SetEase(Ease::OutQuad)
                    .SetLoops(3, LoopType::Yoyo))
        .Call([this] {
          knifeDragger->ResetPosition();
          knifeDragger->Activate();
          wandaBlood->Show();
          knifeBlood->Show();
        })
        .Append(Fade(wandaBlood->Get<Sprite>(), 1, 1.5f))
        .Join(Fade(knifeBlood->Get<Sprite>(), 1, 1.5f));
    Mistake(0, 2.1f);
  }

  void JumpWanda(Ref<Dragger> spring) {
    spring->CancelDrag(false);
    // Wanda flies only when the spring has reached its place under her, 0.3 s in.
    Move(spring, springWomanPosition, 0.3f).SetEase(Ease::OutQuad).OnComplete([this] {
      wandaAnimator->PlayAnimation(WANDA_FLIES_ANIM_STATE);
    });
    // One second leaves room for the 0.3 s move, so the reset does not compete with it. The spring
    // can then be used again.
    WaitAndDo(1, [spring] {
      spring->ResetPosition();
      spring->Activate();
    });
    Mistake(0, 1.5f);
  }

  void SitDown() {
    wandaDragger->CancelDrag(false);
    // She can no longer be picked up, so nothing pulls her off the couch while the sequence moves
    // her.
    wandaDragger->Deactivate();
    wandaAnimator->PlayAnimation(WANDA_SITTING_ANIM_STATE);
    // Read before the couch sinks, since both downward moves aim at absolute heights. With the
    // couch at 2, it settles at 1.9 and Wanda at 1.85.
    const float couchY = couchTrigger->Position().y;
    Sequence()
        .Append(Move(wandaDragger, couchTrigger->Position(), 0.3f).SetEase(Ease::OutQuad))
        .Call([this] {
          // Squeezed to 0.3 of their height as her weight comes down, and stretched back to 1 in
          // BedJump.
          for (auto spring : springSnappers) ScaleY(spring, 0.3f, 0.4f).SetEase(Ease::OutQuad);
          Play(springCreakSFX);
        })
        .Append(MoveY(couchTrigger, couchY - 0.1f, 0.5f).SetEase(Ease::OutQuad))
        .Join(MoveY(wandaDragger, couchY - 0.15f, 0.5f).SetEase(Ease::OutQuad))
        .OnComplete([this] {
          // The jump can be clicked only when she has settled, 0.3 + 0.5 = 0.8 s after sitting
          // down.
          jumpToucher->Activate();
          jumpToucher->SetZ(-2);
        });
  }

  void BedJump() {
    // Switched off first, so a second click cannot launch the couch again in mid-flight.
    jumpToucher->Deactivate();
    wandaAnimator->PlayAnimation(WANDA_HAPPY2_ANIM_STATE);
    for (auto spring : springSnappers) ScaleY(spring, 1, 0.2f);
    // All three tweens start together: Wanda is home after 0.3 s while the couch flies on. Its
    // path and its turn share the same length and ease, so it reaches the exit point and the exit
    // angle at the same moment.
    Sequence()
        .Append(Move(wandaDragger, wandaStartPosition, 0.3f).SetEase(Ease::OutQuad))
        .Join(
            FollowPath(couchTrigger,
                       {couchWindowEnterPosition->Position(), couchWindowExitPosition->Position()},
                       1.4f, PathType::CatmullRom)
                .SetEase(Ease::InOutQuad))
        .Join(
            Rotate(couchTrigger, couchWindowExitPosition->Angles(), 1.4f).SetEase(Ease::InOutQuad));
    Play(boingLongSFX);
    Complete(1.4f);
    // Heard from here, as the win ends what the stage listened to before it.
    MaskAtTheWindow();
  }

  // Through the window the couch is seen only within its frame, and then no more.
  void MaskAtTheWindow() {
    On(maskTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != couchTrigger->GetObject()) return;
      windowMask->Show();
      // Inactive children are included, so a part of the couch that is hidden now would still be
      // masked if shown later.
      for (auto renderer :
           couchTrigger->GetObject()->GetAllInChildren<Renderer>(Inactive::Include)) {
        renderer->mask = MaskInteraction::Inside;
      }
    });
  }
};

REGISTER_COMPONENT(Level42Stage3);

}  // namespace pondero
