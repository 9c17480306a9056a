#include <charconv>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Eight shapes, and under each the number of its straight sides. Each piece is named by its value
// and each slot by its index; a wrong value fails at once, the eighth right one wins.
class Level124Stage1 : public Stage {
  static constexpr int kSlots = 8;

  Sound popSFX;
  List<Ref<TriggerEmitter>> _tasks;
  List<Ref<Dragger>> _taskDraggers;
  FIELDS(Stage, popSFX, _tasks, _taskDraggers)

  std::array<int, kSlots> _correct{0, 1, 2, 3, 3, 4, 3, 2};
  std::array<int, kSlots> _current{-1, -1, -1, -1, -1, -1, -1, -1};
  std::vector<Ref<Object>> _hoveredTargets;
  // Of each piece, the slots it touches in the drag, latest last: one it leaves gives the slot back
  // to the one it still lies on.
  std::vector<std::vector<Ref<Object>>> _touchedSlots;

  static std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end) return {};
    return value;
  }

  void Prepare() override {
    _hoveredTargets.assign(_taskDraggers.size(), {});
    _touchedSlots.assign(_taskDraggers.size(), {});
    _current.fill(-1);
  }

  void Setup() override {
    for (size_t i = 0; i < _tasks.size() && i < _taskDraggers.size(); ++i) {
      const auto dragger = _taskDraggers[i];
      On(_tasks[i]->onTriggerEnter2D, [this, i, dragger](Ref<Collider> other) {
        Log::Debug("entered: {}", other->GetObject()->Path());
        if (other->HasTag(Tags::CUSTOM_TAG_1) && dragger->IsDragging()) {
          std::erase(_touchedSlots[i], other->GetObject());
          _touchedSlots[i].push_back(other->GetObject());
          _hoveredTargets[i] = other->GetObject();
        }
      });
      On(_tasks[i]->onTriggerExit2D, [this, i](Ref<Collider> other) {
        Log::Debug("exited: {}", other->GetObject()->Path());
        std::erase(_touchedSlots[i], other->GetObject());
        if (_hoveredTargets[i] == other->GetObject())
          _hoveredTargets[i] = _touchedSlots[i].empty() ? Ref<Object>{} : _touchedSlots[i].back();
      });
    }
    for (size_t i = 0; i < _taskDraggers.size(); ++i) {
      On(_taskDraggers[i]->onDragEnded, [this, i] { OnDropped(i); });
      RefuseWhenDroppedInVain(*this, _taskDraggers[i]);
    }
  }

  void OnDropped(size_t i) {
    const auto slot = _hoveredTargets[i];
    // Let go, it slides home or goes in: the drag's slots are done with.
    _touchedSlots[i].clear();
    _hoveredTargets[i] = {};
    if (!slot) return;
    const auto index = ParseInt(slot->Name());
    if (!index) {
      Log::Warning("Target name is not a valid int (slot index): {}", slot->Name());
      return;
    }
    if (*index < 0 || *index >= kSlots) {
      Log::Warning("Slot index out of range: {}", *index);
      return;
    }
    const auto piece = _taskDraggers[i]->GetObject();
    const auto value = ParseInt(piece->Name());
    if (!value) {
      Log::Warning("Dragger name is not a valid int (value): {}", piece->Name());
      return;
    }
    _current[*index] = *value;
    const auto slotSprite = slot->Get<Sprite>();
    const auto pieceSprite = piece->Get<Sprite>();
    if (slotSprite && pieceSprite) slotSprite->image = pieceSprite->image;
    _taskDraggers[i]->Deactivate();
    piece->Hide();
    if (const auto collider = slot->Get<Collider>()) collider->SetEnabled(false);
    Play(popSFX);
    CheckWin();
  }

  void CheckWin() {
    for (int slot = 0; slot < kSlots; ++slot) {
      if (_current[slot] != -1 && _current[slot] != _correct[slot]) {
        Mistake(1, 1);
        return;
      }
    }
    for (const int value : _current)
      if (value == -1) return;
    Complete(1);
  }
};

REGISTER_COMPONENT(Level124Stage1);

}  // namespace pondero
