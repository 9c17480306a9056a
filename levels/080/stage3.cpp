#include "game/level/stage/card.h"
#include "levels/080/seating_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Five chairs in a row. Grandpa is too hot to sit until the fan cools him, which blows his hat
// off; with his hat back on, the woman sits between the man and the cat, away from the dog.
class Level80Stage3 : public Level80SeatingStage {
  static constexpr auto kWoman = "CustomTag1", kMan = "CustomTag2", kDog = "CustomTag3",
                        kCat = "CustomTag4", kHot = "CustomTag9", kCooled = "CustomTag5",
                        kHat = "CustomTag6";

  List<Ref<TriggerEmitter>> _chairs;
  List<Ref<Dragger>> _characters;
  Ref<TriggerEmitter> _fan, _man1;
  Ref<Dragger> _hat;
  Ref<Object> _hat2;
  Ref<Character> _hatMan;
  Ref<Toucher> fanToucher;
  Sound hatBlownSFX, hatWornSFX, womanSitSFX, manSitSFX, dogSitSFX, catSitSFX, fightSFX;
  FIELDS(Stage, _chairs, _characters, _fan, _man1, _hat, _hat2, _hatMan, fanToucher, hatBlownSFX,
         hatWornSFX, womanSitSFX, manSitSFX, dogSitSFX, catSitSFX, fightSFX)

  bool _isWearing = false, _isAvailable = false;
  // The fan cooled Grandpa in the hand that still holds him.
  bool _isCooledInHand = false;

  void Prepare() override {}

  void Setup() override {
    TrackSeats(_chairs, _characters);
    On(_fan->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject()->HasTag(kHot)) BlowTheHatOff(other->GetObject());
    });
    On(_man1->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject()->HasTag(kHat) && _hat->IsDragging()) PutTheHatOn();
    });
    // Plugged into the wall, the fan only rocks where it stands: Grandpa must come to it.
    On(fanToucher->onClick, [this] { Refuse(fanToucher); });
    // Still too hot, Grandpa will not sit anywhere: let go, he only shakes his head.
    const Ref<Dragger> grandpa = _man1->GetObject()->Get<Dragger>();
    On(grandpa->onDragEnded, [grandpa] {
      if (grandpa->GetObject()->HasTag(kHot)) Refuse(grandpa->GetObject());
    });
    On(grandpa->onDragStarted, [this] { _isCooledInHand = false; });
  }

  // Brought to the fan, Grandpa let go there stays by it, rather than sitting on the chair that
  // reaches under the fan's breeze: he was carried to the fan, whether he came over the chair
  // before the fan cooled him or after.
  bool MaySit(const Ref<Dragger>& character) const override {
    if (character->GetObject() != _man1->GetObject() || !_isCooledInHand) return true;
    const Ref<Collider> fan = _fan->GetObject()->Get<Collider>();
    const Ref<Collider> body = character->GetObject()->Get<Collider>();
    return !fan || !body || !fan->Bounds().Overlaps(body->Bounds());
  }

  bool IsCharacter(std::string_view tag) const override {
    return tag == kWoman || tag == kMan || tag == kDog || tag == kCat || tag == kCooled;
  }

  void PlaySitSound(const Ref<Dragger>& character) override {
    const std::pair<const char*, Sound*> sounds[] = {
        {kWoman, &womanSitSFX}, {kMan, &manSitSFX}, {kDog, &dogSitSFX}, {kCat, &catSitSFX}};
    for (const auto& [tag, sound] : sounds) {
      if (character->HasTag(tag)) Play(*sound);
    }
  }

  std::string SitState(const std::string& tag) const override {
    if (tag == kCooled) return _isWearing ? "Man2HappySeated" : "Man2SadSeated";
    if (tag == kWoman) return "WomanOnChair";
    if (tag == kMan) return "ManOnChair";
    return tag == kDog ? "DogOnChair" : "CatOnChair";
  }

  // Grandpa may already sit when his hat comes down or goes back on: then he stays seated.
  void PlayHatMan(const std::string& state) {
    const bool seated =
        std::ranges::find(_seatedCharacters, _hatMan->GetObject()) != _seatedCharacters.end();
    _hatMan->PlayAnimation(seated ? state + "Seated" : state);
  }

  void BlowTheHatOff(Ref<Object> man) {
    _isCooledInHand = IsDragged(man);
    Play(hatBlownSFX);
    man->SetTag(kCooled);
    _hatMan->PlayAnimation("Man2Blow");
    LocalMoveY(_hat, 1.7f, 1).OnComplete([this] {
      _hat->SetParent(GetObject());
      const Vec3 onCard = OnCard(_hat);
      const auto landed = [this] {
        // Let go elsewhere, it floats back to where the fan left it.
        _hat->UpdateAutoResetPosition();
        _hat->Activate();
        _isAvailable = true;
        PlayHatMan("Man2Sad");
      };
      if (onCard == _hat->Position()) return landed();
      // Grandpa held high or at the side in the breeze: the hat comes down onto the card,
      // rather than staying out of sight and out of reach beyond its edge.
      Move(_hat, onCard, 0.3f).SetEase(Ease::OutQuad).OnComplete(landed);
    });
  }

  // Where the thing comes to lie whole on the card, nearest to where it is.
  Vec3 OnCard(const Ref<Dragger>& thing) const {
    const auto collider = thing->GetObject()->Get<Collider>();
    if (!collider) return thing->Position();
    const Box body = collider->Bounds();
    const Vec2 stage = GetObject()->Position().XY();
    const Box card{StageCard::kBox.min + stage, StageCard::kBox.max + stage};
    const auto into = [](float low, float high, float cardLow, float cardHigh) {
      return std::max(0.f, cardLow - low) + std::min(0.f, cardHigh - high);
    };
    return thing->Position() + Vec3(into(body.min.x, body.max.x, card.min.x, card.max.x),
                                    into(body.min.y, body.max.y, card.min.y, card.max.y), 0);
  }

  void PutTheHatOn() {
    Play(hatWornSFX);
    ReplaceWith(_hat, _hat2);
    _isWearing = true;
    PlayHatMan("Man2Happy");
    CheckRules();
  }

  bool IsNextTo(int chair, std::string_view tag) const {
    return (chair > 0 && _chairTags[chair - 1] == tag) ||
           (chair + 1 < int(_chairTags.size()) && _chairTags[chair + 1] == tag);
  }

  void CheckSeating() override { CheckRules(); }

  void CheckRules() {
    const auto woman = std::ranges::find(_chairTags, kWoman);
    if (!AllTaken() || woman == _chairTags.end()) return;
    const int w = int(woman - _chairTags.begin());
    if (IsNextTo(w, kDog)) {
      Play(fightSFX);
      _seatedCharacters[w]->Get<Character>()->PlayAnimation("WomanFightsOnChair");
      Mistake(1, 0);
    } else if (_isWearing) {
      if (IsNextTo(w, kMan) && IsNextTo(w, kCat)) {
        Complete(0);
      } else {
        Mistake(1, 1);
      }
    } else if (!_isAvailable) {
      Mistake(1, 0);
    }
  }
};

REGISTER_COMPONENT(Level80Stage3);

}  // namespace pondero
