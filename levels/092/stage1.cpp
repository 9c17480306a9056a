#include <algorithm>
#include <map>

#include "levels/kit/stage.h"

namespace pondero {

// The class photo: five children in a row of five places, put in order by dragging. While one is
// carried along the row, the others slide aside to show where it would land.
class Level92Stage1 : public Stage {
  static constexpr int kCount = 5;

  struct CharacterData {
    Ref<Dragger> dragger;
    int currentSlotIndex = 0;  // in the order as it stands
    int desiredSlotIndex = 0;  // where it is shown while another is carried
    Tween currentTween;
  };

  List<Ref<Dragger>> characters;
  List<Ref<Object>> slots;
  List<int> targetOrder{0, 0, 0, 0, 0};
  float reflowAnimationDuration = 0.2f;
  Ease reflowEase = Ease::OutCubic;
  float hysteresisThreshold = 0.3f;
  int sortingIncreaseAmount = 10;
  FIELDS(Stage, characters, slots, targetOrder, reflowAnimationDuration, reflowEase,
         hysteresisThreshold, sortingIncreaseAmount)

  std::array<float, kCount - 1> _slotMidpoints{};
  std::array<std::optional<CharacterData>, kCount> _characterData;
  OptionalRef<Dragger> _draggedCharacter;
  int _draggedCharacterIndex = -1;
  int _predictedInsertionIndex = -1;
  bool _solved = false;
  // The orders that a lifted child had before, by renderer. A child let go is lowered only once its
  // move ends, so another may be lifted meanwhile: each keeps its own entries until it is lowered.
  std::map<Ref<Renderer>, int> _originalSortingOrders;

  int CharacterCount() const { return std::min(kCount, static_cast<int>(characters.size())); }
  int SlotCount() const { return static_cast<int>(slots.size()); }
  bool HasSlot(int s) const { return s >= 0 && s < SlotCount() && slots[s]; }

  void Prepare() override {
    for (int i = 0; i < CharacterCount(); i++) {
      if (!characters[i]) continue;
      _characterData[i] = CharacterData{characters[i], i, i, {}};
      if (HasSlot(i)) {
        characters[i]->SetPosition(slots[i]->Position());
        characters[i]->UpdateAutoResetPosition(slots[i]->Position());
      }
    }
    for (int i = 0; i + 1 < SlotCount() && i < kCount - 1; i++)
      if (slots[i] && slots[i + 1])
        _slotMidpoints[i] = (slots[i]->Position().x + slots[i + 1]->Position().x) / 2;
    ValidateTargetOrder();
  }

  // Only reports: an order that no row can show leaves the stage unsolvable, and says why.
  void ValidateTargetOrder() const {
    if (targetOrder.size() != kCount)
      return Log::Error("Level92Stage1: targetOrder must be an array of 5 character indices!");
    for (int k = 0; k < kCount; k++) {
      const int value = targetOrder[k];
      if (value < 0 || value >= kCount)
        return Log::Error(
            "Level92Stage1: targetOrder[{}] = {} is invalid! Must be between 0 and 4.", k, value);
      if (std::find(targetOrder.begin(), targetOrder.begin() + k, value) != targetOrder.begin() + k)
        return Log::Error("Level92Stage1: targetOrder contains duplicate index {}!", value);
    }
  }

  void Setup() override {
    for (int i = 0; i < CharacterCount(); i++) {
      const Ref<Dragger> dragger = characters[i];
      if (!dragger) continue;
      On(dragger->onDragStarted, [this, i] { OnCharacterDragStarted(i); });
      On(dragger->onDrag, [this, i] { OnCharacterDrag(i); });
      On(dragger->onDragEnded, [this, i] { OnCharacterDragEnded(i); });
      dragger->autoResetPositionOnRelease = false;
      dragger->Activate();
    }
  }

  void OnCharacterDragStarted(int i) {
    if (i < 0 || i >= kCount || !_characterData[i]) return;
    CharacterData& data = *_characterData[i];
    _draggedCharacter = characters[i];
    _draggedCharacterIndex = i;
    data.currentTween.Kill();
    data.currentTween = {};
    _predictedInsertionIndex = data.currentSlotIndex;
    IncreaseCharacterSortingLayer(characters[i]);
  }

  void IncreaseCharacterSortingLayer(const Ref<Dragger>& character) {
    for (const auto& renderer : character->GetAllInChildren<Renderer>(Inactive::Include)) {
      // Picked up again before its last move ended, it is still lifted: lift it from its own order.
      const int original =
          _originalSortingOrders.try_emplace(renderer, renderer->order).first->second;
      renderer->order = original + sortingIncreaseAmount;
    }
  }

  void ResetCharacterSortingLayer(const Ref<Dragger>& character) {
    for (const auto& renderer : character->GetAllInChildren<Renderer>(Inactive::Include)) {
      const auto found = _originalSortingOrders.find(renderer);
      if (found == _originalSortingOrders.end()) continue;
      renderer->order = found->second;
      _originalSortingOrders.erase(found);
    }
  }

  float DraggedX() const { return _draggedCharacter->Position().x; }

  void OnCharacterDrag(int i) {
    if (i != _draggedCharacterIndex || !_draggedCharacter) return;
    const int n = CalculateInsertionIndex(DraggedX());
    if (!ShouldUpdateInsertionIndex(n)) return;
    _predictedInsertionIndex = n;
    ReflowCharacters();
  }

  int CalculateInsertionIndex(float x) const {
    const int count = std::min(static_cast<int>(_slotMidpoints.size()), SlotCount() - 1);
    if (count <= 0 || x < _slotMidpoints[0]) return 0;
    if (x >= _slotMidpoints[count - 1]) return SlotCount() - 1;
    for (int k = 0; k + 1 < count; k++)
      if (_slotMidpoints[k] <= x && x < _slotMidpoints[k + 1]) return k + 1;
    return 0;
  }

  // The prediction moves only once the child is well past the boundary next to it, so that it does
  // not flicker while held near a midpoint.
  bool ShouldUpdateInsertionIndex(int n) const {
    const int p = _predictedInsertionIndex;
    if (n == p) return false;
    if (p < 0 || !_draggedCharacter) return true;
    if (n < 0 || n >= SlotCount()) return false;
    const int q = n > p ? p + 1 : p - 1;
    if (!HasSlot(q) || !HasSlot(p)) return true;
    const float a = slots[p]->Position().x, b = slots[q]->Position().x;
    const float mid = (a + b) / 2, margin = hysteresisThreshold * std::abs(b - a) / 2;
    return n > p ? DraggedX() > mid + margin : DraggedX() < mid - margin;
  }

  Tween MoveToSlot(CharacterData& data, int s) {
    const Vec3 here = data.dragger->Position(), slot = slots[s]->Position();
    return RegisterTween(Move(data.dragger, Vec3{slot.x, here.y, slot.z}, reflowAnimationDuration)
                             .SetEase(reflowEase));
  }

  // The others keep their order and close up around the gap at the predicted place.
  void ReflowCharacters() {
    if (_draggedCharacterIndex < 0) return;
    List<CharacterData*> others;
    for (int i = 0; i < kCount; i++) {
      if (i == _draggedCharacterIndex || !_characterData[i]) continue;
      _characterData[i]->currentTween.Kill();
      _characterData[i]->currentTween = {};
      // A child whose move home is cut short here would stay lifted: it is lowered now.
      ResetCharacterSortingLayer(_characterData[i]->dragger);
      others.push_back(&*_characterData[i]);
    }
    std::ranges::stable_sort(others, {}, &CharacterData::currentSlotIndex);
    int s = 0;
    for (CharacterData* data : others) {
      if (s == _predictedInsertionIndex) s++;
      if (s >= SlotCount()) break;
      data->desiredSlotIndex = s;
      if (HasSlot(s) && (data->dragger->Position() - slots[s]->Position()).Length() > 0.01f)
        data->currentTween = MoveToSlot(*data, s).OnComplete([data] { data->currentTween = {}; });
      s++;
    }
  }

  void OnCharacterDragEnded(int i) {
    if (i != _draggedCharacterIndex || !_draggedCharacter) return;
    CharacterData& data = *_characterData[i];
    int f = _predictedInsertionIndex;
    if (!HasSlot(f)) f = data.currentSlotIndex;
    CommitCharacterOrder(i, f);
    if (HasSlot(f)) {
      const Ref<Dragger> character = characters[i];
      data.currentTween = MoveToSlot(data, f).OnComplete([this, &data, character] {
        data.currentTween = {};
        ResetCharacterSortingLayer(character);
        CheckSuccessCondition();
      });
    }
    _draggedCharacter = {};
    _draggedCharacterIndex = -1;
    _predictedInsertionIndex = -1;
  }

  void CommitCharacterOrder(int dragged, int f) {
    List<std::pair<int, int>> pairs;  // character, slot
    for (int i = 0; i < kCount; i++)
      if (_characterData[i])
        pairs.emplace_back(i, i == dragged ? f : _characterData[i]->desiredSlotIndex);
    std::ranges::stable_sort(pairs, {}, &std::pair<int, int>::second);
    for (int k = 0; k < static_cast<int>(pairs.size()); k++) {
      CharacterData& data = *_characterData[pairs[k].first];
      data.currentSlotIndex = data.desiredSlotIndex = k;
      if (HasSlot(k)) data.dragger->UpdateAutoResetPosition(slots[k]->Position());
    }
  }

  // A child in the player's hand is out of the row: its own drop judges the row again.
  void CheckSuccessCondition() {
    if (_solved || _draggedCharacterIndex >= 0) return;
    List<int> row;
    for (int s = 0; s < SlotCount(); s++) {
      const auto standing = std::ranges::find_if(
          _characterData, [s](const auto& data) { return data && data->currentSlotIndex == s; });
      if (standing == _characterData.end()) return;
      row.push_back(static_cast<int>(standing - _characterData.begin()));
    }
    if (row == targetOrder) HandleSuccess();
  }

  void HandleSuccess() {
    _solved = true;
    DisableInputs();
    for (const auto& character : characters)
      if (character) character->Deactivate();
    RegisterTween(Sequence().Wait(0.5f).Call([this] { Complete(0.5f); }));
  }
};

REGISTER_COMPONENT(Level92Stage1);

}  // namespace pondero
