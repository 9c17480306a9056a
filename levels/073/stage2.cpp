#include "levels/073/crafting_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The rock becomes a bowl in four steps, each taking one tool: the pick breaks it, the fire melts
// the iron out, the hammer shapes it, the water cools it.
class Level73Stage2 : public Level73CraftingStage {
  static constexpr auto kPick = "CustomTag1", kFire = "CustomTag2", kHammer = "CustomTag3";
  static constexpr auto kWater = "CustomTag4", kFeather = "CustomTag9";

  Ref<TriggerEmitter> _rock, _ironPieces, _redIron, _redBowl;
  Ref<Object> _stonePieces, _coldBowl, _moltenIron;
  Sound sunMeltIronSFX;
  FIELDS(Level73CraftingStage, _rock, _ironPieces, _redIron, _redBowl, _stonePieces, _coldBowl,
         _moltenIron, sunMeltIronSFX)

  void Setup() override {
    On(_rock->onTriggerEnter2D, [this](Ref<Collider> tool) { OntoRock(tool); });
    On(_ironPieces->onTriggerEnter2D, [this](Ref<Collider> tool) { OntoIronPieces(tool); });
    On(_redIron->onTriggerEnter2D, [this](Ref<Collider> tool) { OntoRedIron(tool); });
    On(_redBowl->onTriggerEnter2D, [this](Ref<Collider> tool) { OntoRedBowl(tool); });
  }

  void OntoRock(Ref<Collider> tool) {
    if (tool->HasTag(kPick)) {
      PoofAt(tool);
      tool->Hide();
      _rock->Hide();
      AfterPoof(1, [this] {
        _ironPieces->Show();
        _stonePieces->Show();
      });
    } else if (tool->HasTag(kFire) || tool->HasTag(kFeather)) {
      Mistake(1);
    } else {
      Wag(_rock);
    }
  }

  void OntoIronPieces(Ref<Collider> tool) {
    if (tool->HasTag(kFire)) {
      PoofAt(tool);
      Play(sunMeltIronSFX);
      tool->Hide();
      AfterPoof(0.5f, [this] { ReplaceWith(_ironPieces, _redIron); });
    } else if (tool->HasTag(kWater)) {
      Mistake(1);
    } else {
      Wag(_ironPieces);
    }
  }

  void OntoRedIron(Ref<Collider> tool) {
    if (tool->HasTag(kHammer)) {
      PoofAt(tool);
      _redIron->Hide();
      tool->Hide();
      AfterPoof(1, [this] { _redBowl->Show(); });
    } else if (tool->HasTag(kWater)) {
      // Quenched before it is shaped, it sets as a shapeless lump.
      PoofAt(tool);
      AfterPoof(0.5f, [this] { _moltenIron->Show(); });
      Mistake(1, 1);
    } else {
      Wag(_redIron);
    }
  }

  void OntoRedBowl(Ref<Collider> tool) {
    if (tool->HasTag(kWater)) {
      PoofAt(tool);
      _redBowl->Hide();
      tool->Hide();
      AfterPoof(1, [this] { _coldBowl->Show(); });
      Complete(2);
    } else if (tool->HasTag(kFeather)) {
      // The feather catches fire on the hot bowl.
      PoofAt(tool);
      tool->Hide();
      Mistake(1, 1);
    } else {
      Wag(_redBowl);
    }
  }

  // A tool that has no business with the thing yet. Wagging, it may touch the tool again.
  void Wag(Ref<TriggerEmitter> thing) {
    if (!IsTweening(thing->GetObject())) Refuse(thing->GetObject());
  }
};

REGISTER_COMPONENT(Level73Stage2);

}  // namespace pondero
