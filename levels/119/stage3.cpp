/*
 * Keeps each count in the text of its screen, with no separate number stored. DecreaseNumber reads
 * the text, writes back one less, and then tests for loss and for a win. A loss starts an endless
 * shake, held in machineShakeSequence so that SlowDownMachineShake can later kill it and bring the
 * machine to rest.
 */
#include <charconv>

#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// Each tap of a button counts its screen down by one. All three must read 2; a screen brought to 1
// breaks the machine, so the one that already reads 2 is left alone.
class Level119Stage3 : public Stage {
  static constexpr const char* AGENT_IDLE_ANIM_STATE = "AgentIdle";
  static constexpr const char* AGENT_HAPPY_ANIM_STATE = "AgentHappy";
  static constexpr const char* AGENT_CURIOUS_ANIM_STATE = "AgentCurious";

  Sound malfunctionSFX, explosionSFX, clickSFX;
  Ref<Character> agentAnimator;
  Ref<Toucher> blueButton, redButton, yellowButton;
  Ref<WorldText> blueText, redText, yellowText;
  Ref<Object> explosion, machine, machineScreenOff;
  FIELDS(Stage, malfunctionSFX, explosionSFX, clickSFX, agentAnimator, blueButton, redButton,
         yellowButton, blueText, redText, yellowText, explosion, machine, machineScreenOff)

  Tween machineShakeSequence;
  // The place before any shaking, to which SlowDownMachineShake returns the machine.
  Vec3 machineInitialPosition;

  void Prepare() override {
    agentAnimator->PlayAnimation(AGENT_CURIOUS_ANIM_STATE);
    machineInitialPosition = machine->LocalPosition();
  }

  void Setup() override {
    On(blueButton->onClick, [this] { DecreaseNumber(blueText); });
    On(redButton->onClick, [this] { DecreaseNumber(redText); });
    On(yellowButton->onClick, [this] { DecreaseNumber(yellowText); });
  }

  void DecreaseNumber(const Ref<WorldText>& display) {
    Play(clickSFX);
    int number = 0;
    const std::string& text = display->text;
    // Text that does not start with a number leaves the 0 in place, which then becomes -1 and
    // counts as a loss.
    std::from_chars(text.data(), text.data() + text.size(), number);
    display->text = std::to_string(--number);
    if (number <= 1) {
      StartMachineShake();
      // 1.5 s is one full round of the three 0.5 s shakes, so the slowdown starts as the round
      // ends.
      WaitAndDo(1.5f, [this] {
        SlowDownMachineShake();
        Play(explosionSFX);
        explosion->Show();
        agentAnimator->PlayAnimation(AGENT_IDLE_ANIM_STATE);
      });
      Mistake(0, 2);
    }
    // The screen just tapped must itself read 2, so a tap that brought it to 1 cannot also win.
    if (blueText->text == "2" && redText->text == "2" && yellowText->text == "2") {
      machineScreenOff->Show();
      agentAnimator->PlayAnimation(AGENT_HAPPY_ANIM_STATE);
      Complete(0);
    }
  }

  void StartMachineShake() {
    Play(malfunctionSFX);
    const auto shake = [this](float strength, int vibrato) {
      return Shake(machine, 0.5f, Vec2{strength, strength},
                   {.vibrato = vibrato, .randomness = 30, .fadeOut = true});
    };
    // Each round grows from 0.02 to 0.06 in strength and repeats until killed.
    machineShakeSequence = Sequence()
                               .Append(shake(0.02f, 16))
                               .Append(shake(0.04f, 32))
                               .Append(shake(0.06f, 48))
                               .SetLoops(kForever, LoopType::Restart);
  }

  // The shake runs down at a third of its pace for its last 0.4 s before the machine settles.
  void SlowDownMachineShake() {
    // The endless loop is killed before its handle is overwritten; afterwards nothing here could
    // reach it.
    machineShakeSequence.Kill();
    machineShakeSequence = Shake(machine, 0.4f, Vec2{0.06f, 0.06f},
                                 {.vibrato = 14, .randomness = 30, .fadeOut = true});
    WaitAndDo(0.4f, [this] {
      machineShakeSequence.Kill();
      LocalMove(machine, machineInitialPosition, 0.2f).SetEase(Ease::OutQuad);
    });
  }
};

REGISTER_COMPONENT(Level119Stage3);

}  // namespace pondero
