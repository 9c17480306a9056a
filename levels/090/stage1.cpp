#include <map>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Four sums on four boxes, four numbers to put in them. A box takes the first number dropped on
// it; once all four are full, the boxes are checked together.
class Level90Stage1 : public Stage {
  static constexpr int kBoxes = 4;

  List<Ref<TriggerEmitter>> _boxes;
  List<Ref<Dragger>> _draggers;
  Sound numberPlaceSFX;
  FIELDS(Stage, _boxes, _draggers, numberPlaceSFX)

  bool _correct[kBoxes] = {}, _boxFilled[kBoxes] = {};
  std::map<Dragger*, int> _draggerOverBoxIndex;
  int count = 0;

  void Setup() override {
    for (int i = 0; i < kBoxes && i < int(_boxes.size()); ++i) {
      On(_boxes[i]->onTriggerEnter2D, [this, i](Ref<Collider> other) { OnBoxEnter(i, other); });
      On(_boxes[i]->onTriggerExit2D, [this, i](Ref<Collider> other) { OnBoxExit(i, other); });
    }
    for (auto& piece : _draggers) {
      if (!piece) continue;
      Ref<Dragger> dragger = piece;
      On(dragger->onDragEnded, [this, dragger] { OnDragEnd(dragger); });
      // Let go over no box, or over a full one, the number wags on its way home.
      RefuseWhenDroppedInVain(*this, dragger);
    }
  }

  void OnBoxEnter(int box, const Ref<Collider>& other) {
    auto dragger = other->Get<Dragger>();
    if (dragger && dragger->IsDragging()) _draggerOverBoxIndex[dragger.Peek()] = box;
  }

  void OnBoxExit(int box, const Ref<Collider>& other) {
    auto dragger = other->Get<Dragger>();
    if (!dragger) return;
    // Leaving one box for the next, the piece is over the next one still.
    auto found = _draggerOverBoxIndex.find(dragger.Peek());
    if (found == _draggerOverBoxIndex.end() || found->second != box) return;
    _draggerOverBoxIndex.erase(found);
    // Drawn back off the crate it strayed onto, it still lies over the one it came from.
    for (int near = 0; near < int(_boxes.size()); ++near) {
      const auto area = _boxes[near]->GetObject()->Get<Collider>();
      if (near != box && _boxes[near]->IsActive() && other->IsTouching(area)) {
        _draggerOverBoxIndex[dragger.Peek()] = near;
        return;
      }
    }
  }

  void OnDragEnd(const Ref<Dragger>& piece) {
    if (!piece) return;
    auto found = _draggerOverBoxIndex.find(piece.Peek());
    if (found == _draggerOverBoxIndex.end()) return;
    int box = found->second;
    if (_boxFilled[box]) return;
    piece->CancelResetPositionAnimation(false);
    _boxFilled[box] = true;
    ++count;
    Play(numberPlaceSFX);
    _boxes[box]->Deactivate();
    piece->Deactivate();
    piece->GetObject()->SetParent(_boxes[box]->GetObject());
    piece->GetObject()->SetLocalPosition({});
    _correct[box] = piece->GetObject()->HasTag("CustomTag" + std::to_string(box + 1));
    _draggerOverBoxIndex.erase(piece.Peek());
    CheckWin();
  }

  void CheckWin() {
    if (count != kBoxes) return;
    for (bool right : _correct) {
      if (!right) {
        Mistake(1, 1.0f);
        return;
      }
    }
    Complete(0);
  }
};

REGISTER_COMPONENT(Level90Stage1);

}  // namespace pondero
