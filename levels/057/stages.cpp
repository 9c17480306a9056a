/*
 * Varies the lizard stage by its tag lists, and in the last stage also by its catching rule. There
 * the base Setup runs first, then the red tongues get a handler that accepts several tags, while a
 * crab trigger turns one cherry into two.
 */
#include "levels/057/lizards.h"

namespace pondero {

// Five lizards, five things.
class Level57Stage2 : public Level57Stage1 {
  List<std::string> TagList() const override {
    return {"CustomTag1", "CustomTag2", "CustomTag3", "CustomTag4", "CustomTag5"};
  }
};

// The red lizards eat cherries. There is one cherry for two of them, but the crab cuts it in two.
class Level57Stage3 : public Level57Stage1 {
  List<Ref<TriggerEmitter>> _redEmitters;
  Ref<TriggerEmitter> _crab;
  Ref<Object> _crabArmNormal, _crabArmCutting, _cherry, _cherry1, _cherry2;
  Sound popSFX;
  FIELDS(Level57Stage1, _redEmitters, _crab, _crabArmNormal, _crabArmCutting, _cherry, _cherry1,
         _cherry2, popSFX)

  List<std::string> TagList() const override {
    return {"CustomTag1", "CustomTag2", "CustomTag3", "CustomTag4"};
  }

  void Setup() override {
    Level57Stage1::Setup();
    OnEnter(_crab, "CustomTag5", [this] {
      _cherry->Hide();
      ReplaceWith(_crabArmNormal, _crabArmCutting);
      WaitAndDo(0.7f, [this] {
        Play(popSFX);
        _cherry1->Show();
        _cherry2->Show();
        ReplaceWith(_crabArmCutting, _crabArmNormal);
      });
    });
    for (int i = 0; i < _redEmitters.Count(); ++i) {
      const Ref<TriggerEmitter> tongue = _redEmitters[i];
      // Left in place, the base handler would run as well and call a mistake when a red tongue
      // meets a cherry tagged for the other.
      tongue->onTriggerEnter2D.Unsubscribe(*this);
      // Here i counts within _redEmitters, but Catch uses it for IsCollected and _heartEyes, so
      // the red tongues must come first in _tongueEmitters, in the same order.
      On(tongue->onTriggerEnter2D, [this, i, tongue](Ref<Collider> item) {
        Catch(
            i, tongue, item,
            item->HasTag("CustomTag1") || item->HasTag("CustomTag2") || item->HasTag("CustomTag5"));
      });
    }
  }
};

REGISTER_COMPONENT(Level57Stage1);
REGISTER_COMPONENT(Level57Stage2);
REGISTER_COMPONENT(Level57Stage3);

}  // namespace pondero
