/*
 * Runs a drag puzzle in which letter keys and arrow keys settle into their places on a laptop.
 * Setup subscribes the handlers through small descriptors built by Letters and Arrows, which hold
 * pointers to the stage's own flags. While a key is dragged, its over flags follow what it lies
 * on; letting go reads them, and the key settles, stays loose or, for a letter, costs a mistake. A
 * settled key raises one of two counters, and CheckComplete ends the stage once both are full.
 */
#include "levels/095/laptop_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Seven keys have come off the laptop. Q, W and E go in the top row in that order, and a letter
// in another letter's hole is the mistake; an arrow fits only its own hole, which shows only while
// that arrow is dragged.
class Level95Stage3 : public Level95LaptopStage {
  static constexpr int kLetterKeys = 3, kArrowKeys = 4;

  Ref<Object> qButton, wButton, eButton;
  Ref<Object> arrowUpButton, arrowDownButton, arrowLeftButton, arrowRightButton;
  Ref<Dragger> qDragger, wDragger, eDragger;
  Ref<Dragger> arrowUpDragger, arrowDownDragger, arrowLeftDragger, arrowRightDragger;
  Ref<TriggerEmitter> qSlotTriggerEmitter, wSlotTriggerEmitter, eSlotTriggerEmitter;
  Ref<TriggerEmitter> arrowUpSlotTriggerEmitter, arrowDownSlotTriggerEmitter,
      arrowLeftSlotTriggerEmitter, arrowRightSlotTriggerEmitter;
  Sound keyPlaceSFX;
  FIELDS(Level95LaptopStage, qButton, wButton, eButton, arrowUpButton, arrowDownButton,
         arrowLeftButton, arrowRightButton, qDragger, wDragger, eDragger, arrowUpDragger,
         arrowDownDragger, arrowLeftDragger, arrowRightDragger, qSlotTriggerEmitter,
         wSlotTriggerEmitter, eSlotTriggerEmitter, arrowUpSlotTriggerEmitter,
         arrowDownSlotTriggerEmitter, arrowLeftSlotTriggerEmitter, arrowRightSlotTriggerEmitter,
         keyPlaceSFX)

  bool _qPlaced = false, _wPlaced = false, _ePlaced = false;
  bool _arrowUpFilled = false, _arrowDownFilled = false, _arrowLeftFilled = false,
       _arrowRightFilled = false;
  int _qwePlacedCount = 0, _arrowsPlacedCount = 0;
  bool _qOverQSlot = false, _qOverWSlot = false, _qOverESlot = false;
  bool _wOverQSlot = false, _wOverWSlot = false, _wOverESlot = false;
  bool _eOverQSlot = false, _eOverWSlot = false, _eOverESlot = false;
  bool _arrowUpOverSlot = false, _arrowDownOverSlot = false, _arrowLeftOverSlot = false,
       _arrowRightOverSlot = false;
  Ref<BoxCollider> _arrowUpCollider, _arrowDownCollider, _arrowLeftCollider, _arrowRightCollider;

  // A letter key, its place, and whether it lies over each of the three letter places.
  struct Letter {
    Ref<Object> button;
    Ref<Dragger> dragger;
    Ref<TriggerEmitter> slot;
    // Points at the stage's own flag, so copies of this descriptor held by different handlers see
    // and change the same state.
    bool* placed;
    std::array<bool*, 3> over;  // over the Q, W and E places
    int own;                    // which of them is its own
  };
  // One over flag is enough here, where a letter needs three: an arrow let go over another arrow's
  // place just fails to settle, so nothing has to know which place it was.
  struct Arrow {
    Ref<Object> button;
    Ref<Dragger> dragger;
    Ref<TriggerEmitter> slot;
    bool* filled;
    bool* over;
  };

  // The order matters: a letter's index here is also the index of its place in each over array and
  // the value of own. For W that is 1, so Setup ties letters[1].slot to over[1] of all three
  // letters. Moving an entry without the rest would make the right hole count as a wrong one.
  std::array<Letter, 3> Letters() {
    return {{{qButton,
              qDragger,
              qSlotTriggerEmitter,
              &_qPlaced,
              {&_qOverQSlot, &_qOverWSlot, &_qOverESlot},
              0},
             {wButton,
              wDragger,
              wSlotTriggerEmitter,
              &_wPlaced,
              {&_wOverQSlot, &_wOverWSlot, &_wOverESlot},
              1},
             {eButton,
              eDragger,
              eSlotTriggerEmitter,
              &_ePlaced,
              {&_eOverQSlot, &_eOverWSlot, &_eOverESlot},
              2}}};
  }
  std::array<Arrow, 4> Arrows() {
    return {{{arrowUpButton, arrowUpDragger, arrowUpSlotTriggerEmitter, &_arrowUpFilled,
              &_arrowUpOverSlot},
             {arrowDownButton, arrowDownDragger, arrowDownSlotTriggerEmitter, &_arrowDownFilled,
              &_arrowDownOverSlot},
             {arrowLeftButton, arrowLeftDragger, arrowLeftSlotTriggerEmitter, &_arrowLeftFilled,
              &_arrowLeftOverSlot},
             {arrowRightButton, arrowRightDragger, arrowRightSlotTriggerEmitter, &_arrowRightFilled,
              &_arrowRightOverSlot}}};
  }

  void Setup() override {
    // Flags and counters are cleared together, because each counter must equal the number of its
    // keys whose flags are set.
    _qPlaced = _wPlaced = _ePlaced = false;
    _arrowUpFilled = _arrowDownFilled = _arrowLeftFilled = _arrowRightFilled = false;
    _qwePlacedCount = _arrowsPlacedCount = 0;
    _arrowUpCollider = arrowUpDragger->GetObject()->Get<BoxCollider>();
    _arrowDownCollider = arrowDownDragger->GetObject()->Get<BoxCollider>();
    _arrowLeftCollider = arrowLeftDragger->GetObject()->Get<BoxCollider>();
    _arrowRightCollider = arrowRightDragger->GetObject()->Get<BoxCollider>();
    for (const Arrow& arrow : Arrows()) arrow.slot->Hide();

    const auto letters = Letters();
    for (const Letter& letter : letters) {
      // The handler copies the descriptor because the array is a local of Setup and is gone by the
      // time a drag ends.
      On(letter.dragger->onDragEnded, [this, letter] { OnLetterDragEnded(letter); });
      // Each letter is watched over all three letter places, nine pairs in all, since a wrong
      // place has to be recognised as well as the right one.
      for (size_t place = 0; place < letters.size(); ++place)
        TrackOver(letters[place].slot, ColliderOf(letter.dragger), *letter.over[place]);
    }
    for (const Arrow& arrow : Arrows()) {
      On(arrow.dragger->onDragEnded, [this, arrow] { OnArrowDragEnded(arrow); });
      On(arrow.dragger->onDragEnded, [arrow] { arrow.slot->Hide(); });
      On(arrow.dragger->onDragStarted, [arrow] { arrow.slot->Show(); });
      TrackOver(arrow.slot, ColliderOf(arrow.dragger), *arrow.over);
    }
  }

  void OnLetterDragEnded(const Letter& key) {
    // A settled key must not count twice, or the stage could end with another letter still loose.
    if (*key.placed) return;
    // Its own place is tested first, so a key across two holes gets the benefit: W over both Q and
    // W has over = {true, true, false} and own = 1, and settles without a mistake.
    if (*key.over[key.own]) {
      Play(keyPlaceSFX);
      *key.placed = true;
      ++_qwePlacedCount;
      key.dragger->Deactivate();
      key.slot->Hide();
      LocalMove(key.button, key.slot->Position(), 0.3f).SetEase(Ease::OutQuad);
      CheckComplete();
      return;
    }
    // Reached only when the key is not over its own place. The first other place found ends the
    // search, so a key across two wrong holes is charged once. Over no hole, the loop runs out and
    // no mistake is made.
    for (size_t place = 0; place < key.over.size(); ++place) {
      if (int(place) == key.own || !*key.over[place]) continue;
      Mistake(0, 1);
      return;
    }
  }

  void OnArrowDragEnded(const Arrow& key) {
    if (*key.filled || !*key.over) return;
    Play(keyPlaceSFX);
    key.button->Get<Sprite>()->order = -1;
    *key.filled = true;
    ++_arrowsPlacedCount;
    key.dragger->Deactivate();
    LocalMove(key.button, key.slot->Position(), 0.3f).SetEase(Ease::OutQuad);
    key.slot->Hide();
    CheckComplete();
  }

  void CheckComplete() {
    // Called after each settled key of either kind, as letters and arrows may be finished in any
    // order. With 3 letters and 3 arrows the second test still holds the stage open; the fourth
    // arrow lets it through.
    if (_qwePlacedCount < kLetterKeys || _arrowsPlacedCount < kArrowKeys) return;
    DisableInputs();
    Complete(1);
  }

 public:
  // Blocks input and completes; kept for a scene that wants to end the stage by an event.
  Routine CompleteCoroutine() {
    DisableInputs();
    Complete(1);
    // Nothing is awaited here; the co_return is what makes this function a coroutine.
    co_return;
  }
};

REGISTER_COMPONENT(Level95Stage3);

}  // namespace pondero
