/*
 * Handles two draggable things: Greta, who enters the door she touches, and the bowl, which
 * carries water to the zombie at door 3. Each drink adds to zombieDrinkCount, and the third sends
 * him to the toilet and sets wcIsBusy. That flag is what turns door 3 from a mistake into the way
 * out; the other doors end in a mistake whatever its value. Greta cannot be dragged while the
 * zombie is being served, so the two strands do not cross.
 */
#include "levels/085/greta_stage.h"

namespace pondero {

// Three doors: a vampire, a fire and a zombie. Three bowls of water send the zombie off to the
// toilet, and door 3 is then free.
class Level85Stage4 : public Level85Stage {
  // The tags tell that a collider is a door; which door it is, EnterTheGate and MistakeProcess
  // read from the digit in its object's name.
  static constexpr std::array<std::string_view, 3> kDoors = {"CustomTag1", "CustomTag2",
                                                             "CustomTag3"};
  static constexpr auto kWater = "CustomTag4", kDoor3 = "CustomTag3";

  Ref<Character> gretaAnimator, zombieAnimator;
  Ref<TriggerEmitter> gretaTE, bowlTE;
  Ref<Dragger> bowlDragger;
  Ref<Object> gretaTorch, vampire, vampireEndRef, zombie, zombieEndRef, zombieStartRef;
  Ref<Object> zombieWCenteranceRef, zombieWCInsideRef, wcGate, zombieBowl, bowlStartRef, dust;
  Sound gretaFallSFX, doorEnterSFX, vampireLaughSFX, womanScreamSFX, burnSFX, zombieAttackSFX;
  Sound bowlFillSFX, zombieDrinkSFX, wcDoorOpenSFX, wcDoorCloseSFX;
  FIELDS(Level85Stage, gretaAnimator, zombieAnimator, gretaTE, bowlTE, bowlDragger, gretaTorch,
         vampire, vampireEndRef, zombie, zombieEndRef, zombieStartRef, zombieWCenteranceRef,
         zombieWCInsideRef, wcGate, zombieBowl, bowlStartRef, dust, gretaFallSFX, doorEnterSFX,
         vampireLaughSFX, womanScreamSFX, burnSFX, zombieAttackSFX, bowlFillSFX, zombieDrinkSFX,
         wcDoorOpenSFX, wcDoorCloseSFX)

  bool bowlIsFilled = false, wcIsBusy = false;
  int zombieDrinkCount = 0;

  void Prepare() override { PulseFlame(gretaTorch->Child(0)); }

  Ref<Dragger> GretaDragger() const { return gretaTE->GetObject()->Get<Dragger>(); }

  void Setup() override {
    On(gretaTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      const bool door = std::ranges::any_of(kDoors, [&](auto tag) { return other->HasTag(tag); });
      if (door && GretaDragger()->IsDragging()) EnterTheGate(other->GetObject());
    });
    On(bowlTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      const bool dragged = bowlTE->GetObject()->Get<Dragger>()->IsDragging();
      if (other->HasTag(kWater) && dragged) {
        FillTheBowl();
      } else if (other->HasTag(kDoor3) && dragged && bowlIsFilled) {
        BowlToZombie();
      }
    });
  }

  // The gate's children are used by index: 0 is shown on entering, 1 gives the doorway's place and
  // Greta's size in it, 2 the point inside, and 3, in MistakeProcess, where she ends up.
  void EnterTheGate(Ref<Object> gate) {
    GretaDragger()->Deactivate();
    const auto greta = gretaTE->GetObject();
    auto sequence = Sequence()
                        .Call([this, gate] {
                          gate->Child(0)->Show();
                          Play(doorEnterSFX);
                          gretaAnimator->PlayAnimation("CaptainGretaEntering");
                        })
                        .Append(Move(greta, gate->Child(1)->Position(), 0.5f))
                        .Join(ScaleTo(greta, gate->Child(1)->WorldScale(), 0.5f))
                        .Append(Move(greta, gate->Child(2)->Position(), 0.4f))
                        .Wait(0.5f);
    // Decided when the door is touched, not when the walk ends.
    if (wcIsBusy && gate->Name().find('3') != std::string::npos) {
      Complete(0.5f);
    } else {
      // Added to the end of the walk, so the mistake starts after 0.5 + 0.4 + 0.5 = 1.4 s.
      sequence.Call([this, gate] { MistakeProcess(gate); });
    }
  }

  void MistakeProcess(const Ref<Object>& gate) {
    const std::string& name = gate->Name();
    // The digit may stand anywhere in the name, and the tests run in the order 1, 2, 3, so a name
    // should hold just one of them. With none of them, nothing is played and no mistake is
    // reported.
    const auto has = [&](char n) { return name.find(n) != std::string::npos; };
    const Vec3 end = gate->Child(3)->Position();
    const auto greta = gretaAnimator->GetObject();
    if (has('1')) {
      DisableInputs();
      Sequence()
          .Call([this] {
            Play(vampireLaughSFX);
            vampire->Show();
          })
          .Append(Move(vampire, vampireEndRef->Position(), 1.5f))
          .Join(Move(greta, end, 1))
          .Call([this] {
            Play(gretaFallSFX);
            gretaAnimator->PlayAnimation("CaptainGretaDies");
            Mistake(0, 3);
          });
    } else if (has('2')) {
      DisableInputs();
      Sequence()
          .Call([this] {
            Play(womanScreamSFX);
            Play(burnSFX);
            gretaAnimator->PlayAnimation("CaptainGretaBurns");
          })
          .Append(Move(greta, end, 1))
          .Wait(1.5f)
          .Call([this, greta] {
            // The dust takes her place 1 + 1.5 = 2.5 s after the burning starts.
            ReplaceWith(greta, dust);
            Mistake(0, 1.5f);
          });
    } else if (has('3')) {
      DisableInputs();
      Sequence()
          .Call([this] {
            Play(zombieAttackSFX);
            zombie->Show();
          })
          .Append(Move(zombie, zombieEndRef->Position(), 1.5f))
          .Join(Move(greta, end, 1))
          .Call([this] {
            Play(gretaFallSFX);
            zombieAnimator->PlayAnimation("ZombieIdle");
            gretaAnimator->PlayAnimation("CaptainGretaGetHit");
            Mistake(0, 3);
          });
    }
  }

  // Touching the water again with a full bowl repeats the sound and changes nothing else.
  void FillTheBowl() {
    Play(bowlFillSFX);
    bowlDragger->GetObject()->Child(0)->Show();
    bowlIsFilled = true;
  }

  void BowlToZombie() {
    bowlDragger->Deactivate();
    // Keeps Greta from reaching a door while the zombie is out; CheckEnoughDrinked gives her back
    // on both of its paths.
    gretaAnimator->GetObject()->Get<Dragger>()->Deactivate();
    const auto bowl = bowlDragger->GetObject();
    Sequence()
        .Call([this] { zombieAnimator->PlayAnimation("ZombieRun"); })
        .Append(Move(zombie, zombieEndRef->Position(), 0.6f))
        .Call([this, bowl] {
          // zombieBowl stands in for the player's bowl during the drink. Afterwards the real one
          // reappears with its water, child 0, hidden.
          zombieBowl->Show();
          bowl->Hide();
          zombieAnimator->PlayAnimation("ZombieDrinks");
          Play(zombieDrinkSFX);
        })
        .Wait(1.5f)
        .Call([this, bowl] {
          zombieBowl->Hide();
          bowl->Show();
          bowl->Child(0)->Hide();
        })
        .Append(Move(bowl, bowlStartRef->Position(), 0.2f))
        .Call([this] {
          ++zombieDrinkCount;
          CheckEnoughDrinked();
        });
  }

  // Turns the zombie round, as it faces the way that it goes.
  Tween TurnZombie() { return ScaleX(zombie, -zombie->Scale().x, 0.05f); }

  void CheckEnoughDrinked() {
    const auto gretaDragger = gretaAnimator->GetObject()->Get<Dragger>();
    // Drinks one and two go on to the lower sequence, which sends the zombie home and hands the
    // bowl back. After the third the bowl stays locked, as it has no more use.
    if (zombieDrinkCount == 3) {
      Sequence()
          .Call([this] {
            Play(zombieAttackSFX);
            zombieAnimator->PlayAnimation("ZombieRun");
          })
          .Append(Move(zombie, zombieWCenteranceRef->Position(), 2))
          .Wait(0.15f)
          .Call([this] {
            Play(wcDoorOpenSFX);
            ReplaceWith(wcGate->Child(0), wcGate->Child(1));
            wcGate->Child(2)->Show();
          })
          .Wait(0.1f)
          .Append(Move(zombie, zombieWCInsideRef->Position(), 1))
          .Call([this] {
            Play(wcDoorCloseSFX);
            ReplaceWith(wcGate->Child(1), wcGate->Child(0));
            wcGate->Child(2)->Hide();
            // Set before Greta can be dragged again. In the other order she could touch door 3
            // while it still counted as the zombie's.
            wcIsBusy = true;
          })
          .Call([gretaDragger] { gretaDragger->Activate(); });
      return;
    }
    Sequence()
        .Call([this] {
          zombieAnimator->PlayAnimation("ZombieRun");
          // Called inside the step so that the scale is read when it plays. An x scale of 0.5
          // becomes -0.5 here, and the second turn, after the 1 s walk, reads -0.5 and restores
          // 0.5.
          TurnZombie();
        })
        .Append(Move(zombie, zombieStartRef->Position(), 1))
        .Call([this] {
          TurnZombie();
          zombieAnimator->PlayAnimation("ZombiIdle");
          // Cleared before the bowl can be dragged again, so it has to go back to the water before
          // it counts at door 3.
          bowlIsFilled = false;
          bowlDragger->Activate();
        })
        .Call([gretaDragger] { gretaDragger->Activate(); });
  }
};

REGISTER_COMPONENT(Level85Stage4);

}  // namespace pondero
