#include "levels/085/greta_stage.h"

namespace pondero {

// As before, but one torch stands behind a rock, which the axe breaks.
class Level85Stage2 : public Level85TorchStage {
  static constexpr auto kAxe = "CustomTag2";

  Ref<Dragger> axeDragger;
  Ref<TriggerEmitter> rockTE, rocksTorchTE;
  Ref<Object> rock, rockPieces, axeHitRef1, axeHitRef2, axeLastRef, signs;
  Sound rockBreakSFX;
  FIELDS(Level85TorchStage, axeDragger, rockTE, rocksTorchTE, rock, rockPieces, axeHitRef1,
         axeHitRef2, axeLastRef, signs, rockBreakSFX)

  float SuccessDelay() const override { return 1; }

  void Setup() override {
    Level85TorchStage::Setup();
    On(rockTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      const auto dragger = other->GetObject()->Get<Dragger>();
      if (other->HasTag(kAxe) && dragger && dragger->IsDragging()) AxeProcess();
    });
  }

  void OpenGate() override {
    Play(gateOpenSFX);
    signs->Hide();
    ReplaceWith(gate->Child(0), gate->Child(1));
  }

  // After each change of parent, a tween of the axe's own place or angle to zero brings it to the
  // new parent's point.
  void AxeProcess() {
    const auto axe = axeDragger->GetObject();
    axeDragger->Deactivate();
    if (const auto sprite = axe->Child(0)->Get<Sprite>()) sprite->order = 10;
    Sequence()
        .Call([this, axe] { axe->SetParent(axeHitRef1); })
        .Append(LocalMove(axe, Vec3(), 0.2f))
        .Wait(0.15f)
        .Call([this, axe] { axe->SetParent(axeHitRef2); })
        .Append(LocalMove(axe, Vec3(), 0.2f))
        .Join(LocalRotate(axe, Vec3(), 0.2f))
        .Call([this] {
          Play(rockBreakSFX);
          ReplaceWith(rock, rockPieces);
          rocksTorchTE->Activate();
        })
        .Wait(0.1f)
        .Call([this, axe] { axe->SetParent(axeHitRef1); })
        .Append(LocalRotate(axe, Vec3(), 0.2f))
        .Call([this, axe] { axe->SetParent(axeLastRef); })
        .Append(LocalRotate(axe, Vec3(), 0.1f))
        .Join(LocalMove(axe, Vec3(), 0.2f));
  }
};

REGISTER_COMPONENT(Level85Stage2);

}  // namespace pondero
