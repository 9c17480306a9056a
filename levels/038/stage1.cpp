#include "levels/kit/stage.h"

namespace pondero {

// He wears too much to get going. All seven things must come off, and one of them is his hair.
class Level38Stage1 : public Stage {
  static constexpr auto kWorn = "CustomTag1", kShed = "CustomTag9";
  static constexpr int kItems = 7;
  static constexpr float kShedScale = 0.7f;
  static constexpr float kStillWithin = 0.02f;  // a press that moves less is a tap

  List<Ref<Sprite>> _shoes, _gloves, _pant, _hat, _hair, _necklace, _jacket;
  Ref<Dragger> _shoesDragger, _glovesDragger, _pantDragger, _hairDragger, _hatDragger;
  Ref<Dragger> _necklaceDragger, _jacketDragger;
  Ref<TriggerEmitter> _boy;
  Ref<Toucher> _frontTire, _backTire;
  Ref<Character> _boyAnim;
  Ref<Object> _boyTarget;
  List<Ref<Object>> _heap;  // where the things that are shed come to lie
  Picture _blackHair;
  Sound clothingPopSFX, bicycleHornBellSFX, boyLaughSFX, heyProtestMaleAngrySFX;
  FIELDS(Stage, _shoes, _gloves, _pant, _hat, _hair, _necklace, _jacket, _shoesDragger,
         _glovesDragger, _pantDragger, _hairDragger, _hatDragger, _necklaceDragger, _jacketDragger,
         _boy, _frontTire, _backTire, _boyAnim, _boyTarget, _heap, _blackHair, clothingPopSFX,
         bicycleHornBellSFX, boyLaughSFX, heyProtestMaleAngrySFX)

  int _count = 0;
  bool _wigIsLoose = false;
  Picture _wig;  // as his hair, worn
  Tween _flinch;

  void Prepare() override {
    _boyAnim->PlayAnimation("ManIdle");
    _wig = _hair[0]->image;
  }

  void Setup() override {
    ComesOff(_shoesDragger, _shoes, 2);
    ComesOff(_glovesDragger, _gloves, 2);
    ComesOff(_pantDragger, _pant, 3);
    ComesOff(_hatDragger, _hat, 1);
    ComesOff(_necklaceDragger, _necklace, 1);
    ComesOff(_jacketDragger, _jacket, 5);
    // The wig's dragger lies over his face too. Pressed, he protests as at a poke in the face, and
    // the wig comes loose only as it is drawn away: until then nothing tells it from his own hair.
    On(_hairDragger->onDragStarted, [this] { Flinch(); });
    On(_hairDragger->onDrag, [this] {
      const Vec3 home = _hairDragger->InitialPosition();
      if (!_wigIsLoose && (_hairDragger->LocalPosition() - home).Length() > kStillWithin)
        WearWig(false);
    });
    // Let go before it is off him, it sits on his head again as it did, as the other things do.
    On(_hairDragger->onPositionReset, [this] {
      if (_wigIsLoose && _hairDragger->HasTag(kWorn)) WearWig(true);
    });
    On(_boy->onTriggerExit2D, [this](Ref<Collider> item) {
      if (item->HasTag(kWorn)) Shed(item);
    });
    for (auto tire : {_frontTire, _backTire})
      On(tire->onClick, [this] { Mistake(1, _boyAnim->PlayAnimationAndGetLength("ManFalls")); });
  }

  // Worn, the wig is drawn as his hair; loose, his own black hair shows under it.
  void WearWig(bool worn) {
    _wigIsLoose = !worn;
    _hair[0]->image = worn ? _wig : _blackHair;
    _hair[1]->SetEnabled(!worn);
  }

  void Flinch() {
    if (_wigIsLoose || _flinch.IsActive() || !IsPlaying()) return;
    Play(heyProtestMaleAngrySFX);
    _flinch = Shake(_boyAnim, 0.35f, {0.05f, 0}, {.vibrato = 25});
  }

  // The first pictures of an item are those on the boy, and the rest are the loose thing.
  void ComesOff(const Ref<Dragger>& item, List<Ref<Sprite>> pictures, int wornCount) {
    On(item->onDragStarted, [=] {
      for (int i = 0; i < pictures.Count(); ++i) pictures[i]->SetEnabled(i >= wornCount);
    });
    // Let go before it is off him, it is worn again as it was.
    On(item->onPositionReset, [=] {
      if (!item->HasTag(kWorn)) return;
      for (int i = 0; i < pictures.Count(); ++i) pictures[i]->SetEnabled(i < wornCount);
    });
  }

  void Shed(const Ref<Object>& item) {
    item->SetTag(kShed);
    item->Get<Dragger>()->UpdateAutoResetPosition(_heap[_count]->LocalPosition());
    // Off the boy it needs no room for him, and the heap must fit below the bicycle.
    ScaleTo(item, kShedScale, 0.3f);
    Play(clothingPopSFX);
    if (++_count < kItems) return;
    Play(bicycleHornBellSFX);
    Play(boyLaughSFX);
    _boyAnim->PlayAnimation("ManHappy");
    // He sets off slowly and is gone fast, so that he is first seen riding, lightened.
    LocalMove(_boy, _boyTarget->LocalPosition(), 3).SetEase(Ease::InQuad).OnComplete([this] {
      _boy->Hide();
    });
    Complete(2);
  }
};

REGISTER_COMPONENT(Level38Stage1);

}  // namespace pondero
