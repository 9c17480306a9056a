/*
 * Runs a chain of events in which each step unlocks the next. The held hammer entering the bowling
 * ball's trigger starts BreakBowling, and the cheese snapping starts MouseMoveOut, which ends by
 * making the yellow ball draggable. Each ball's snap is judged by OnBallEnteredSocket, which
 * counts towards opening the door or fires the laser. Both scripted scenes are timed sequences
 * that disable the inputs at their start and give them back themselves.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The vault door opens when each of its four sockets holds the ball of its colour. The yellow ball
// is with the mouse in its hole: the cheese, freed from under the bowling ball by the hammer, lures
// it out. A ball in a socket of another colour sets off the laser.
class Level119Stage1 : public Stage {
  static constexpr const char* MOUSE_IDLE_ANIM_STATE = "MouseIdle";
  static constexpr const char* AGENT_IDLE_ANIM_STATE = "AgentIdle";
  static constexpr int kSockets = 4;

  Sound bowlingCrackSFX, laserEvaporateSFX, ballPopSFX, doorOpenSFX, mouseSqueakSFX, mouseDropSFX;
  Ref<Character> mouse, agent;
  Ref<TriggerEmitter> redSocket, blueSocket, greenSocket, yellowSocket, bowlingTriggerEmitter;
  Ref<Snapper> cheeseSnapper, redBallSnapper, blueBallSnapper, greenBallSnapper, yellowBallSnapper;
  Ref<Dragger> hammerDragger;
  Ref<Object> brokenBowling, doorClosed, doorOpen, laserGun, laserBeam, laserBeamHit, dust;
  Ref<Object> hammerHitPosition, mouseMoveOutPosition, mousePickUpCheesePosition,
      yellowBallDropPosition, mouseCheeseSocket;
  FIELDS(Stage, bowlingCrackSFX, laserEvaporateSFX, ballPopSFX, doorOpenSFX, mouseSqueakSFX,
         mouseDropSFX, mouse, agent, redSocket, blueSocket, greenSocket, yellowSocket,
         bowlingTriggerEmitter, cheeseSnapper, redBallSnapper, blueBallSnapper, greenBallSnapper,
         yellowBallSnapper, hammerDragger, brokenBowling, doorClosed, doorOpen, laserGun, laserBeam,
         laserBeamHit, dust, hammerHitPosition, mouseMoveOutPosition, mousePickUpCheesePosition,
         yellowBallDropPosition, mouseCheeseSocket)

  Vec3 hammerStartRotation;
  // The hammer raised upright in the hand, a moment after it is taken.
  Tween _raising;
  // BreakBowling and MouseMoveOut share this, each storing the id from DisableInputs for its own
  // EnableInputs. They must not overlap, or the second would overwrite the id that the first still
  // needs.
  Guid inputDisableCallerId;
  // Counts correct balls; a wrong one goes to LaserHit without touching it.
  int numberOfBallsInSocket = 0;

  void Prepare() override {
    hammerStartRotation = hammerDragger->Angles();
    mouse->PlayAnimation(MOUSE_IDLE_ANIM_STATE);
    agent->PlayAnimation(AGENT_IDLE_ANIM_STATE);
  }

  void Setup() override {
    // Locked until MouseMoveOut has dropped the ball and its fall has ended.
    yellowBallSnapper->GetDragger()->Deactivate();
    On(hammerDragger->onDragStarted,
       [this] { _raising = Rotate(hammerDragger, Vec3{0, 0, 0}, 0.5f).SetDelay(0.25f); });
    // Let go before it is raised, as by a tap, it is raised no more once it lies down again.
    On(hammerDragger->onDragEnded, [this] {
      // Killed before the turn back starts, so that two rotations do not drive the hammer at once.
      _raising.Kill();
      Rotate(hammerDragger, hammerStartRotation, 0.5f);
    });
    On(bowlingTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      // The hammer must be in the player's hand: one that touches the ball after being let go
      // breaks nothing.
      if (other->GetObject() == hammerDragger->GetObject() && hammerDragger->IsDragging())
        BreakBowling();
    });
    On(cheeseSnapper->onSnapped, [this] { MouseMoveOut(); });
    SetupSocketInteractions();
    for (const auto& dragger : {hammerDragger, cheeseSnapper->GetDragger()})
      RefuseWhenDroppedInVain(*this, dragger);
    // Too heavy to move: the bowling ball only wags, until the hammer breaks it.
    if (const auto bowling = bowlingTriggerEmitter->Get<Toucher>())
      On(bowling->onPress, [this, bowling] {
        if (IsPlaying()) Refuse(bowling->GetObject());
      });
  }

  void SetupSocketInteractions() {
    // Each ball is paired with its own socket. The array's size is the same kSockets that the win
    // is counted against, so the two stay in step.
    const std::array<std::pair<Ref<Snapper>, Ref<TriggerEmitter>>, kSockets> balls = {{
        {redBallSnapper, redSocket},
        {blueBallSnapper, blueSocket},
        {greenBallSnapper, greenSocket},
        {yellowBallSnapper, yellowSocket},
    }};
    for (const auto& [ball, socket] : balls) {
      // The socket is captured by value for each ball. The snap reports the socket actually
      // reached, and the comparison tells whether it is the ball's own.
      On(ball->onSnapped,
         [this, socket](Ref<TriggerEmitter> target) { OnBallEnteredSocket(target == socket); });
      RefuseWhenDroppedInVain(*this, ball->GetDragger());
    }
  }

  void OnBallEnteredSocket(bool correct) {
    if (!correct) {
      LaserHit();
      return;
    }
    Play(ballPopSFX);
    // Incremented before the test: the first three correct balls return here, and the fourth goes
    // on to open the door.
    if (++numberOfBallsInSocket != kSockets) return;
    Play(doorOpenSFX);
    doorClosed->Hide();
    doorOpen->Show();
    Complete(0);
  }

  // The waits are nested, so their times add up: the gun shows at once, the beam at 1 s, the hit
  // at 1.05 s, and the agent vanishes at 1.07 s. Mistake is called straight away, not after the
  // last wait.
  void LaserHit() {
    laserGun->Show();
    WaitAndDo(1, [this] {
      laserBeam->Show();
      WaitAndDo(0.05f, [this] {
        laserBeamHit->Show();
        WaitAndDo(0.02f, [this] {
          Play(laserEvaporateSFX);
          agent->Hide();
          dust->Show();
        });
      });
    });
    Mistake(0, 1);
  }

  void BreakBowling() {
    // The drag is cancelled first so that the pointer does not compete with the sequence for the
    // hammer, and the trigger is turned off so that the swing cannot set this off again.
    hammerDragger->CancelDrag(false);
    bowlingTriggerEmitter->Deactivate();
    inputDisableCallerId = DisableInputs();
    // The move takes 0.5 s, while the three yoyo turns of 0.5 s take 1.5 s: down, back up, and
    // down again. The crack at 1.025 s falls just after the last downward turn begins.
    Sequence()
        .Append(Move(hammerDragger, hammerHitPosition->Position(), 0.5f))
        .Join(Rotate(hammerDragger, Vec3{0, 0, -50}, 0.5f)
                  .SetLoops(3, LoopType::Yoyo)
                  .SetEase(Ease::OutBack))
        .CallAt(1.025f,
                [this] {
                  Play(bowlingCrackSFX);
                  bowlingTriggerEmitter->Hide();
                  brokenBowling->Show();
                })
        .OnComplete([this] {
          hammerDragger->ResetPosition(true, true);
          Rotate(hammerDragger, hammerStartRotation, 0.5f);
          EnableInputs(inputDisableCallerId);
        });
  }

  void MouseMoveOut() {
    // Inputs stay off for 3.5 s: the mouse is out at 2 s, the ball has landed by 3 s, and the
    // cheese is picked up from 3 s. They return before the mouse walks off, so the player need not
    // wait for its last 3.5 s.
    inputDisableCallerId = DisableInputs();
    const auto cheese = cheeseSnapper->GetObject();
    const auto ball = yellowBallSnapper->GetObject();
    Sequence()
        .Wait(0.5f)
        .Call([this] {
          Play(mouseSqueakSFX);
          mouse->Show();
        })
        .Append(Move(mouse, mouseMoveOutPosition->Position(), 1.5f))
        .Call([this, ball] {
          Play(mouseDropSFX);
          ball->SetParent(GetObject());
          // The ball is drawn without a mask from here on, while the cheese below goes the other
          // way and shows only inside one.
          ball->GetInChildren<Sprite>()->mask = MaskInteraction::None;
          Move(ball, yellowBallDropPosition->Position(), 1)
              .SetEase(Ease::OutBack)
              .OnComplete([this] { yellowBallSnapper->GetDragger()->Activate(); });
          // Without this, a ball dropped in vain would go back to its earlier resting place
          // instead of where the mouse let it fall.
          yellowBallSnapper->GetDragger()->UpdateAutoResetPosition(
              yellowBallDropPosition->LocalPosition());
        })
        .Wait(0.5f)
        .Append(Move(mouse, mousePickUpCheesePosition->Position(), 0.5f))
        .Call([this, cheese] {
          cheese->SetParent(mouseCheeseSocket);
          // Zero in local space is the socket's own origin, so the cheese glides onto it.
          LocalMove(cheese, Vec3{}, 0.5f);
          cheese->GetInChildren<Sprite>()->mask = MaskInteraction::Inside;
        })
        .Wait(0.5f)
        .Call([this] {
          Play(mouseSqueakSFX);
          // The negative x scale mirrors the mouse for its way out.
          mouse->SetScale(Vec3{-0.45f, 0.45f, 1});
          EnableInputs(inputDisableCallerId);
        })
        .Append(LocalMoveBy(mouse, Vec3{2, 0, 0}, 3.5f))
        .Call([this] { mouse->Hide(); });
  }
};

REGISTER_COMPONENT(Level119Stage1);

}  // namespace pondero
