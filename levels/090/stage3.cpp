#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Four buttons, and only the one that lies loose on the floor is right. Set into the empty
// socket it lights the panel up, and pressed there it wins.
class Level90Stage3 : public Stage {
  static constexpr auto kLooseButton = "CustomTag1";
  static constexpr int kRight = 3, kUnpowered = 2;

  Ref<TriggerEmitter> _btnTrigger;
  List<Ref<Toucher>> _btns;
  Ref<Object> _btnPos;
  Ref<Sprite> _lamp;
  Ref<Object> _lampGlint;
  Color _green, _red, _lampLit;
  Sound correctClickSFX;
  FIELDS(Stage, _btnTrigger, _btns, _btnPos, _lamp, _lampGlint, _green, _red, _lampLit,
         correctClickSFX)

  bool _powered = false;

  void Setup() override {
    OnDraggedInto(_btnTrigger, kLooseButton, [this](Ref<Collider> button) { IntoSocket(button); });
    for (int i = 0; i < kRight; ++i) On(_btns[i]->onClick, [this, i] { WrongButton(i); });
    // With no power the purple button only wags.
    On(_btns[kUnpowered]->onClick, [this] {
      if (!_powered) Refuse(_btns[kUnpowered]);
    });
    On(_btns[kRight]->onClick, [this] { RightButton(); });
    RefuseWhenDroppedInVain(*this, _btns[kRight]->Get<Dragger>());
  }

  void IntoSocket(const Ref<Collider>& button) {
    _btnTrigger->Get<BoxCollider>()->SetEnabled(false);
    button->Get<Dragger>()->Deactivate();
    _powered = true;
    _btns[kRight]->Activate();
    button->GetObject()->SetLocalPosition(_btnPos->LocalPosition());
  }

  void WrongButton(int i) {
    if (i == kUnpowered && !_powered) return;
    _btns[i]->Get<Sprite>()->color = _red;
    Mistake(1, 1.0f);
  }

  void RightButton() {
    Play(correctClickSFX);
    _btns[kRight]->Get<Sprite>()->color = _green;
    // The panel answers: its lamp lights up and glints.
    _lamp->color = _lampLit;
    _lampGlint->Show();
    Complete(1.0f);
  }
};

REGISTER_COMPONENT(Level90Stage3);

}  // namespace pondero
