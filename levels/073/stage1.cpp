#include "levels/073/crafting_stage.h"

namespace pondero {

// Things join only with their own kind: two logs make a plank, two planks make a table.
class Level73Stage1 : public Level73CraftingStage {
  static constexpr auto kLog = "CustomTag1", kPlank = "CustomTag2";

  List<Ref<TriggerEmitter>> _triggers;
  Ref<Object> _wood, _table;
  FIELDS(Level73CraftingStage, _triggers, _wood, _table)

  void Setup() override {
    for (size_t index = 0; index < _triggers.size(); ++index)
      On(_triggers[index]->onTriggerEnter2D,
         [this, index](Ref<Collider> other) { Meet(_triggers[index], other); });
  }

  // `other` came into `item`. Both of them hear of a meeting; only the one in the hand answers,
  // so that a meeting merges once or is one mistake, in which the one touched goes.
  void Meet(Ref<TriggerEmitter> item, Ref<Collider> other) {
    Log::Debug("{} : {}", item->Tag(), other->Tag());
    Log::Debug("{}", item->Name());
    if (!IsPlaying() || !IsDragged(item->GetObject())) return;
    if (other->HasTag(item->Tag())) {
      other->Hide();
      item->Hide();
      PoofAt(other);
      AfterPoof(0.5f, [] {});
      if (other->HasTag(kLog)) {
        Make(_wood, other);
      } else if (other->HasTag(kPlank)) {
        Make(_table, other);
        Complete(1);
      }
    } else {
      other->Hide();
      Mistake(1);
    }
  }

  void Make(Ref<Object> made, Ref<Collider> where) {
    made->SetLocalPosition(PlaceOf(where));
    made->Show();
  }
};

REGISTER_COMPONENT(Level73Stage1);

}  // namespace pondero
