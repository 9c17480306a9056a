/*
 * Carries the torch-lighting play that the first two stages share, and the flame pulse. A touch by
 * the dragged torch goes to TorchProcess, which notes the wall torch's number and plays the
 * lighting. When the last one burns, SuccessCheck compares the noted order with winIndexes and
 * leads to the open gate or to the trap door, so a wrong start shows only at the end.
 */
#include "levels/085/greta_stage.h"

#include <charconv>

namespace pondero {

// The scale is read once, at the call, so the target should have its full size by then. From scale
// 1, x goes to 0.9, y to 1.05, x to 1.1 and y to 0.95; at 0.15 s a step, a round takes 0.6 s.
Tween Level85Stage::CreateScalePulseSequence(const Ref<Object>& target, float stepDuration) {
  const Vec3 scale = target->Scale();
  return Sequence()
      .Append(ScaleX(target, 0.9f * scale.x, stepDuration).SetEase(Ease::InOutSine))
      .Append(ScaleY(target, 1.05f * scale.y, stepDuration).SetEase(Ease::InOutSine))
      .Append(ScaleX(target, 1.1f * scale.x, stepDuration).SetEase(Ease::InOutSine))
      .Append(ScaleY(target, 0.95f * scale.y, stepDuration).SetEase(Ease::InOutSine))
      .SetLoops(kForever, LoopType::Restart);
}

void Level85TorchStage::Prepare() {
  gretaAnimator->PlayAnimation("CaptainGretaIdle");
  PulseFlame(torchDragger->GetObject()->Child(0));
}

void Level85TorchStage::Setup() {
  for (const auto& torch : torchTEs) {
    On(torch->onTriggerEnter2D, [this, torch](Ref<Collider> other) {
      const auto holder = other->GetObject()->Parent();
      const auto dragger = holder ? holder->Get<Dragger>() : Ref<Dragger>();
      if (other->HasTag(kTorchTip) && dragger && dragger->IsDragging())
        TorchProcess(torch->GetObject());
    });
  }
}

void Level85TorchStage::TorchProcess(const Ref<Object>& targetTorch) {
  const std::string& name = targetTorch->Name();
  int number = 0;
  // The torch's object name has to begin with its number: "2" or "2b" gives 2, while a name that
  // starts with a letter leaves 0.
  std::from_chars(name.data(), name.data() + name.size(), number);
  currentIndexes.push_back(number);
  // Switched off at once, so that a torch enters the order and the count a single time.
  targetTorch->Get<TriggerEmitter>()->Deactivate();
  torchDragger->Deactivate();
  Sequence()
      .Append(Move(gretasTorch, targetTorch->Position() + Vec3(0.1f, 0, 0), 0.2f))
      .Join(Rotate(gretasTorch, Vec3(0, 0, 5), 0.2f))
      .Wait(0.3f)
      .Call([this, targetTorch] {
        const auto flame = targetTorch->Child(0);
        flame->Show();
        Play(torchIgniteSFX);
        PulseFlame(flame);
        if (++firedTorchCounter == static_cast<int>(torchTEs.size())) StartRoutine(SuccessCheck());
      })
      .Append(Move(gretasTorch, torchStartRef->Position(), 0.2f))
      .Call([this] { torchDragger->Activate(); });
}

Routine Level85TorchStage::SuccessCheck() {
  bool right = true;
  // A missing entry counts as wrong. For winIndexes 2, 1, 3 and touches 2, 3, 1, the second place
  // differs and right stays false from there on.
  for (size_t i = 0; i < winIndexes.size(); ++i)
    right = right && i < currentIndexes.size() && winIndexes[i] == currentIndexes[i];
  co_await Delay(0.2f);
  if (!right) {
    MistakeProcess();
    co_return;
  }
  const auto greta = gretaAnimator->GetObject();
  if (const auto group = greta->Get<SortingGroup>()) group->sortingLayer = SortingLayer("Default");
  gretaAnimator->PlayAnimation("CaptainGretaEntering");
  // Under the new parent, local zero is the entry point, so the move below needs no world
  // position.
  greta->SetParent(gretaEnterRef);
  LocalMove(greta, Vec3(), 3);
  OpenGate();
  Complete(SuccessDelay());
}

void Level85TorchStage::OpenGate() {
  Play(gateOpenSFX);
  ReplaceWith(gate->Child(0), gate->Child(1));
}

void Level85TorchStage::MistakeProcess() {
  const auto greta = gretaAnimator->GetObject();
  DisableInputs();
  Sequence()
      .Call([this] {
        hole->Child(0)->Show();
        Play(trapDoorOpenSFX);
      })
      .Wait(0.3f)
      .Call([this, greta] {
        hole->Child(0)->Hide();
        hole->Child(1)->Show();
        Play(gretaFallSFX);
        gretaAnimator->PlayAnimation("CaptainGretaFall");
        gretasTorch->SetParent(torchFallRef);
        greta->SetParent(gretaFallRef);
      })
      .Append(LocalMove(greta, Vec3(), 1.5f))
      .Join(LocalMove(gretasTorch, Vec3(), 0.3f))
      .Join(LocalRotate(gretasTorch, Vec3(), 0.3f))
      .Call([this] { Mistake(0, 0.4f); });
}

}  // namespace pondero
