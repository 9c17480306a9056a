#include "levels/kit/stage.h"

namespace pondero {

// Three chairs for Pippa, her dog and her cat. The dog and the cat must not sit side by side, so
// Pippa takes the middle. A character sits down on the chair that it is let go over, so that one
// carried across the middle chair to an end chair does not sit down on the way.
class Level80Stage1 : public Stage {
  static constexpr int kEmpty = 0, kPippa = 1, kDog = 2, kCat = 3;

  List<Ref<TriggerEmitter>> _chairs;
  Ref<Character> _pippa, _dog, _cat;
  Ref<Object> _smoke;
  Sound pippaSitSFX, dogSitSFX, catSitSFX, fightSFX;
  FIELDS(Stage, _chairs, _pippa, _dog, _cat, _smoke, pippaSitSFX, dogSitSFX, catSitSFX, fightSFX)

  std::array<int, 3> _curSeq{};

  void Prepare() override {}

  void Setup() override {
    for (const auto& who : {_pippa, _dog, _cat}) {
      const Ref<Dragger> dragger = who->GetObject()->Get<Dragger>();
      OnLetGo(dragger, [this, dragger] { Drop(dragger); });
    }
  }

  void Drop(const Ref<Dragger>& dragger) {
    const auto col = dragger->GetObject()->Get<Collider>();
    if (!col) return;
    for (int i = 0; i < int(_chairs.size()); ++i) {
      const auto chair = _chairs[i]->GetObject()->Get<Collider>();
      if (_curSeq[i] != kEmpty || !chair || !chair->IsTouching(col)) continue;
      dragger->CancelResetPositionAnimation(false);
      Seat(col, i);
      return;
    }
  }

  void Seat(Ref<Collider> col, int chair) {
    const Ref<Object> who = col->GetObject();
    if (who->HasTag("CustomTag1")) {
      SeatCharacter(col, chair, kPippa);
      _pippa->PlayAnimation("PippaSitting");
    } else if (who == _dog->GetObject()) {
      SeatCharacter(col, chair, kDog);
      _dog->PlayAnimation("DogOnChair");
    } else if (who == _cat->GetObject()) {
      SeatCharacter(col, chair, kCat);
      _cat->PlayAnimation("CatOnChair");
    }
  }

  void SeatCharacter(Ref<Collider> col, int chair, int typeID) {
    Play(typeID == kCat ? catSitSFX : typeID == kDog ? dogSitSFX : pippaSitSFX);
    const Ref<Object> who = col->GetObject();
    who->SetTag("CustomTag9");
    who->Get<Dragger>()->Deactivate();
    who->SetParent(_chairs[chair]->Child(0));
    who->SetLocalPosition(Vec3());
    _chairs[chair]->Deactivate();
    _curSeq[chair] = typeID;
    CheckGameState();
  }

  void CheckGameState() {
    for (int i = 0; i + 1 < 3; ++i) {
      const int a = _curSeq[i], b = _curSeq[i + 1];
      if ((a == kDog && b == kCat) || (a == kCat && b == kDog)) {
        Play(fightSFX);
        _smoke->SetPosition((_chairs[i]->Position() + _chairs[i + 1]->Position()) / 2);
        _smoke->Show();
        _dog->PlayAnimation("DogFights");
        _cat->PlayAnimation("CatFights");
        Mistake(1, 1);
        return;
      }
    }
    if (std::ranges::find(_curSeq, kEmpty) != _curSeq.end()) return;
    if (_curSeq[1] == kPippa) {
      Complete(0);
    } else {
      _pippa->PlayAnimation("PippaSulks");
      Mistake(1, 1);
    }
  }
};

REGISTER_COMPONENT(Level80Stage1);

}  // namespace pondero
