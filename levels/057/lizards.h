#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// A row of lizards, and a button that shoots all their tongues at once. Each must come back with
// the thing meant for it; a tongue that meets a wrong one spoils it at once.
class Level57Stage1 : public Stage {
 protected:
  static constexpr auto UNTAGGED = "Untagged";

  List<Ref<TriggerEmitter>> _tongueEmitters;
  List<Ref<Object>> _heartEyes;
  Ref<Toucher> _button;
  Ref<Object> _buttonOn;
  Sound lizardLickSFX;
  FIELDS(Stage, _tongueEmitters, _heartEyes, _button, _buttonOn, lizardLickSFX)

  List<bool> IsCollected;

  virtual List<std::string> TagList() const { return {"CustomTag1", "CustomTag2", "CustomTag3"}; }
  void Setup() override;

  // What a tongue does with what it meets: it takes it along, and the lizard has its own or not.
  void Catch(int lizard, const Ref<TriggerEmitter>& tongue, const Ref<Collider>& item,
             bool isItsOwn);

 private:
  void Press();
};

}  // namespace pondero
