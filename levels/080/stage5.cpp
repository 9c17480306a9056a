#include "levels/kit/stage.h"

namespace pondero {

// Chairs in rows of three, and a prankster who throws a stick of dynamite at each chair that is
// sat on, while he has sticks. Once they are gone, three must sit with no two side by side: so
// waste his sticks on chairs that are left again before the bang.
class Level80Stage5 : public Stage {
  static constexpr float kArcHeight = 2, kArcHalfSeconds = 0.4f;

  List<Ref<TriggerEmitter>> _chairs;
  List<Ref<Object>> _dynamites;
  OptionalRef<Object> _hand, explosionImage, _smoke;
  OptionalRef<Character> _thrower;
  List<Ref<Dragger>> _characters;
  Sound dynamiteThrowSFX, dynamiteExplodeSFX;
  FIELDS(Stage, _chairs, _dynamites, _hand, explosionImage, _smoke, _thrower, _characters,
         dynamiteThrowSFX, dynamiteExplodeSFX)

  std::vector<std::string> _chairTags;
  std::vector<bool> _chairDestroyed;
  std::vector<Ref<Object>> _characterOnChair;
  std::vector<std::vector<Ref<Object>>> _touching;  // by chair, the children over it
  int _dynamiteCount = 0;

  static bool IsCharacter(std::string_view tag) {
    return tag == "CustomTag1" || tag == "CustomTag2" || tag == "CustomTag3";
  }

  void Prepare() override {}

  void Setup() override {
    _chairTags.assign(_chairs.size(), {});
    _chairDestroyed.assign(_chairs.size(), false);
    _characterOnChair.assign(_chairs.size(), {});
    _touching.assign(_chairs.size(), {});
    for (int i = 0; i < int(_chairs.size()); ++i) {
      On(_chairs[i]->onTriggerEnter2D, [this, i](Ref<Collider> col) { OnCharacterSit(i, col); });
      On(_chairs[i]->onTriggerExit2D, [this, i](Ref<Collider> col) { OnCharacterLeave(i, col); });
    }
    if (explosionImage) explosionImage->Hide();
    // Let go on a chair, a character sits down on it; picked up, it stands.
    for (const auto& character : _characters) {
      On(character->onDragStarted,
         [character] { character->Get<Character>()->PlayAnimation("KidIdle"); });
      On(character->onDragEnded, [this, character] {
        const auto chair = std::ranges::find(_characterOnChair, character->GetObject());
        if (chair == _characterOnChair.end()) return;
        character->SetPosition(_chairs[int(chair - _characterOnChair.begin())]->Position());
        character->Get<Character>()->PlayAnimation("KidOnChair");
      });
    }
  }

  void OnCharacterSit(int chairIndex, Ref<Collider> col) {
    const Ref<Object> who = col->GetObject();
    if (!IsCharacter(who->Tag())) return;
    _touching[chairIndex].push_back(who);
    TakeChair(chairIndex, who);
  }

  // A child sits on one chair at a time: held across two, she takes the first she came over, and
  // the other once she leaves that one.
  void TakeChair(int chairIndex, const Ref<Object>& who) {
    if (_chairDestroyed[chairIndex] || _characterOnChair[chairIndex] ||
        std::ranges::find(_characterOnChair, who) != _characterOnChair.end())
      return;
    _chairTags[chairIndex] = who->Tag();
    _characterOnChair[chairIndex] = who;
    if (_dynamiteCount < int(_dynamites.size()))
      ThrowDynamite(chairIndex, _dynamites[_dynamiteCount++]);
    CheckForCompletion();
  }

  void OnCharacterLeave(int chairIndex, Ref<Collider> col) {
    const Ref<Object> who = col->GetObject();
    std::erase(_touching[chairIndex], who);
    if (_chairTags[chairIndex] != who->Tag()) return;
    _chairTags[chairIndex].clear();
    if (_characterOnChair[chairIndex] != who) return;
    _characterOnChair[chairIndex] = {};
    for (int i = 0; i < int(_chairs.size()); ++i) {
      if (std::ranges::find(_touching[i], who) != _touching[i].end()) TakeChair(i, who);
    }
  }

  void ThrowDynamite(int chairIndex, Ref<Object> dynamite) {
    Play(dynamiteThrowSFX);
    if (_thrower) _thrower->PlayAnimation("PranksterThrows");
    const Vec3 target = _chairs[chairIndex]->Position();
    if (!_hand) return Fly(chairIndex, dynamite, target);
    const Ref<Object> hand = _hand;
    KillTweens(hand);
    KillTweens(dynamite);
    const Ref<Object> parent = dynamite->Parent();
    const Vec3 scale = dynamite->Scale();
    dynamite->SetParent(hand);
    dynamite->SetLocalPosition(Vec3());
    dynamite->SetLocalAngles(Vec3());
    dynamite->SetScale(scale);
    const Vec3 rest = hand->Angles();
    Sequence()
        .Append(Rotate(hand, Vec3(0, 0, -30), 0.15f))
        .Append(Rotate(hand, rest, 0.15f).SetEase(Ease::InQuad))
        .OnComplete([this, chairIndex, dynamite, parent, scale, target] {
          dynamite->SetParent(parent);
          dynamite->SetScale(scale);
          Fly(chairIndex, dynamite, target);
        });
  }

  void Fly(int chairIndex, Ref<Object> dynamite, Vec3 target) {
    const Vec3 start = dynamite->Position();
    const Vec3 middle = (start + target) / 2 + Vec3(0, kArcHeight, 0);
    PlayDynamiteArc(chairIndex, dynamite, start, middle, target);
  }

  void PlayDynamiteArc(int chairIndex, Ref<Object> dynamite, Vec3 startPos, Vec3 midPos,
                       Vec3 targetPos) {
    KillTweens(dynamite);
    dynamite->SetPosition(startPos);
    Sequence()
        .Append(Move(dynamite, midPos, kArcHalfSeconds))
        .Append(Move(dynamite, targetPos, kArcHalfSeconds).SetEase(Ease::InQuad))
        .OnComplete([this, chairIndex, dynamite] { OnDynamiteLand(chairIndex, dynamite); });
  }

  void OnDynamiteLand(int chairIndex, Ref<Object> dynamite) {
    dynamite->Hide();
    Play(dynamiteExplodeSFX);
    ShowExplosion(_chairs[chairIndex]->Position());
    if (!_chairTags[chairIndex].empty()) {
      const Ref<Object> sitter = _characterOnChair[chairIndex];
      _characterOnChair[chairIndex] = {};
      // The last stick may land after the seating has already been judged right: the stage is
      // over then, and the sitter only comes out of it sooty.
      if (CurrentState() == StageState::Completed) {
        if (sitter) sitter->Get<Character>()->PlayAnimation("Sooty");
        return;
      }
      if (sitter) sitter->Hide();
      // Both sticks may land on sitters: the first bang is the mistake, the second adds none.
      if (IsPlaying()) Mistake(1, 1);
      return;
    }
    _chairDestroyed[chairIndex] = true;
    _chairs[chairIndex]->Hide();
    _characterOnChair[chairIndex] = {};
  }

  void ShowExplosion(Vec3 position) {
    if (!explosionImage) return;
    const Ref<Object> boom = explosionImage;
    boom->SetPosition(position);
    boom->Show();
    WaitAndDo(0.5f, [this, boom, position] {
      boom->Hide();
      // What the bang leaves, so that the chair's or the child's going reads after the flash.
      if (!_smoke) return;
      _smoke->SetPosition(position);
      _smoke->Show();
    });
  }

  void CheckForCompletion() {
    if (_dynamiteCount < int(_dynamites.size())) return;
    if (std::ranges::count_if(_chairTags, [](const auto& tag) { return !tag.empty(); }) != 3)
      return;
    // The child whose coming decides it may still be held over her chair: she sits down on it
    // first, so that the seating is seen as it is judged.
    for (const auto& character : _characters) {
      if (character->IsDragging()) character->CancelDrag();
    }
    for (int i = 0; i + 1 < int(_chairTags.size()); ++i) {
      if (i % 3 != 2 && !_chairTags[i].empty() && !_chairTags[i + 1].empty()) {
        Mistake(1, 1);
        return;
      }
    }
    Complete(0);
  }
};

REGISTER_COMPONENT(Level80Stage5);

}  // namespace pondero
