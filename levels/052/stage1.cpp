#include "engine/text/world_text.h"
#include "levels/052/fly_stage.h"

namespace pondero {

// The fly will not be caught by hand, but the word "mosquito" in the question can be dragged into
// the spider's web.
class Level52Stage1 : public Level52FlyStage {
  Ref<WorldText> mosquitoText;
  FIELDS(Level52FlyStage, mosquitoText)

  void Setup() override {
    Level52FlyStage::Setup();
    OnEnter(mosquitoText->Get<TriggerEmitter>(), "CustomTag1", [this] {
      Complete();
      girlAnimator->PlayAnimation("GirlHappy");
      Fade(mosquitoText, 0, 0.5f);
      FadeAll(flyToucher, 0, 0.5f);
      mosquitoText->Get<Dragger>()->Deactivate();
    });
  }
};

REGISTER_COMPONENT(Level52Stage1);

}  // namespace pondero
