/*
 * Judges pieces at two kinds of event: a snap goes to PlaceHead or Place, a mere touch to the
 * handlers made by watch. The head's snap sets _catHeadReady and opens the place of catBodyP1,
 * whose filling opens that of catBodyP2; eyes and ears have no such order, and their places appear
 * when one of the pair is dragged. The same flags tell the touch handlers when to start minding.
 * The touch checks rest on MatchesDragger, joined into groups by the small predicates.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The cat goes together from its head outwards: the head first, then the body's front and back
// half in turn; eyes and ears fit whenever they are brought. Parts of other animals belong
// nowhere, and a piece that touches a place of another kind is a mistake.
class Level48Stage3 : public Stage {
  Ref<Dragger> catHeadDragger, catBodyP1Dragger, catBodyP2Dragger, catLEyeDragger, catREyeDragger,
      catLHornDragger, catRHornDragger;
  Ref<Snapper> catHeadSnapper, catBodyP1Snapper, catBodyP2Snapper, catLEyeSnapper, catREyeSnapper,
      catLHornSnapper, catRHornSnapper;
  Ref<TriggerEmitter> catHeadTriggerEmitter, catBodyP1TriggerEmitter, catBodyP2TriggerEmitter,
      catLEyeTriggerEmitter, catREyeTriggerEmitter, catLHornTriggerEmitter, catRHornTriggerEmitter;
  Ref<Dragger> empty1Dragger, empty2Dragger, empty3Dragger, empty4Dragger, empty5Dragger,
      empty6Dragger, empty7Dragger;
  Ref<Snapper> empty1Snapper, empty2Snapper, empty3Snapper, empty4Snapper, empty5Snapper,
      empty6Snapper, empty7Snapper;
  Sound popSFX;
  FIELDS(Stage, catHeadDragger, catBodyP1Dragger, catBodyP2Dragger, catLEyeDragger, catREyeDragger,
         catLHornDragger, catRHornDragger, catHeadSnapper, catBodyP1Snapper, catBodyP2Snapper,
         catLEyeSnapper, catREyeSnapper, catLHornSnapper, catRHornSnapper, catHeadTriggerEmitter,
         catBodyP1TriggerEmitter, catBodyP2TriggerEmitter, catLEyeTriggerEmitter,
         catREyeTriggerEmitter, catLHornTriggerEmitter, catRHornTriggerEmitter, empty1Dragger,
         empty2Dragger, empty3Dragger, empty4Dragger, empty5Dragger, empty6Dragger, empty7Dragger,
         empty1Snapper, empty2Snapper, empty3Snapper, empty4Snapper, empty5Snapper, empty6Snapper,
         empty7Snapper, popSFX)

  static constexpr int kPieces = 7;
  // Seven in all: the head, two body halves, two eyes and two ears.
  int _snappedCount = 0;
  bool _catHeadReady = false, _catBodyP1Ready = false;

 public:
  // The touching collider may be the dragger's own, or sit below or above it in the hierarchy, so
  // all three are tried in turn. A null dragger matches nothing.
  static bool MatchesDragger(const Ref<Collider>& collider, const OptionalRef<Dragger>& dragger) {
    if (!dragger) return false;
    if (collider == dragger->Get<Collider>()) return true;
    if (collider->GetInParent<Dragger>() == dragger) return true;
    return collider->GetInChildren<Dragger>() == dragger;
  }

  // Unlike MatchesDragger it also takes a null collider, and answers false for it.
  static bool ColliderMatchesAny(const OptionalRef<Collider>& collider, const Ref<Dragger>& a,
                                 const Ref<Dragger>& b) {
    return collider && (MatchesDragger(collider, a) || MatchesDragger(collider, b));
  }

 private:
  bool IsBodyPart(const Ref<Collider>& c) const {
    return ColliderMatchesAny(c, catBodyP1Dragger, catBodyP2Dragger);
  }
  bool IsHeadBody(const Ref<Collider>& c) const {
    return MatchesDragger(c, catHeadDragger) || IsBodyPart(c);
  }
  bool IsHeadEye(const Ref<Collider>& c) const {
    return MatchesDragger(c, catHeadDragger) ||
           ColliderMatchesAny(c, catLEyeDragger, catREyeDragger);
  }
  bool IsHeadHorn(const Ref<Collider>& c) const {
    return MatchesDragger(c, catHeadDragger) ||
           ColliderMatchesAny(c, catLHornDragger, catRHornDragger);
  }
  bool IsBodyHorn(const Ref<Collider>& c) const {
    return IsBodyPart(c) || ColliderMatchesAny(c, catLHornDragger, catRHornDragger);
  }
  bool IsEyeHorn(const Ref<Collider>& c) const {
    return ColliderMatchesAny(c, catLEyeDragger, catREyeDragger) ||
           ColliderMatchesAny(c, catLHornDragger, catRHornDragger);
  }
  // Covers all seven pieces: head and halves from the first predicate, eyes and ears from the
  // second.
  bool IsCatPiece(const Ref<Collider>& c) const { return IsHeadBody(c) || IsEyeHorn(c); }

  void Setup() override {
    for (const auto& slot :
         {catBodyP1TriggerEmitter, catBodyP2TriggerEmitter, catLEyeTriggerEmitter,
          catREyeTriggerEmitter, catLHornTriggerEmitter, catRHornTriggerEmitter})
      slot->Hide();
    On(catHeadSnapper->onSnapped, [this](Ref<TriggerEmitter> slot) { PlaceHead(slot); });
    struct Piece {
      Ref<Snapper> snapper;
      Ref<Dragger> dragger;
      Ref<TriggerEmitter> own, other;
    };
    for (const Piece& piece :
         {Piece{catBodyP1Snapper, catBodyP1Dragger, catBodyP1TriggerEmitter,
                catBodyP2TriggerEmitter},
          Piece{catBodyP2Snapper, catBodyP2Dragger, catBodyP2TriggerEmitter,
                catBodyP1TriggerEmitter},
          Piece{catLEyeSnapper, catLEyeDragger, catLEyeTriggerEmitter, catREyeTriggerEmitter},
          Piece{catREyeSnapper, catREyeDragger, catREyeTriggerEmitter, catLEyeTriggerEmitter},
          Piece{catLHornSnapper, catLHornDragger, catLHornTriggerEmitter, catRHornTriggerEmitter},
          Piece{catRHornSnapper, catRHornDragger, catRHornTriggerEmitter,
                catLHornTriggerEmitter}}) {
      On(piece.snapper->onSnapped, [this, piece](Ref<TriggerEmitter> slot) {
        // Either place of the pair will do, so swapping the left and right eye is no mistake,
        // while an eye on an ear's place is.
        if (slot != piece.own && slot != piece.other) return Mistake(1, 1);
        Place(piece.dragger, piece.own);
      });
    }
    // Which pieces each place lets touch it, and from when on it minds.
    const auto watch = [this](const Ref<TriggerEmitter>& slot, std::function<bool()> minds,
                              std::function<bool(const Ref<Collider>&)> allowed) {
      On(slot->onTriggerEnter2D, [this, minds, allowed](const Ref<Collider>& other) {
        // Dragged on across the board, a piece touches place after place: the first one reports.
        if (IsPlaying() && minds() && !allowed(other)) Mistake(1, 1);
      });
    };
    const auto always = [] { return true; };
    const auto afterHead = [this] { return _catHeadReady; };
    const auto cat = [this](const Ref<Collider>& c) { return IsCatPiece(c); };
    // Head, halves and ears pass, so an eye that touches a body place is a mistake.
    const auto bodyOrHorn = [this](const Ref<Collider>& c) {
      return IsHeadBody(c) || IsBodyHorn(c);
    };
    // Head, eyes and ears pass, so here it is a body half that is a mistake.
    const auto eyeOrHorn = [this](const Ref<Collider>& c) { return IsHeadEye(c) || IsHeadHorn(c); };
    watch(catHeadTriggerEmitter, always, cat);
    watch(catBodyP1TriggerEmitter, afterHead, bodyOrHorn);
    // Minds later than the others, since this place opens only once the first half is in.
    watch(catBodyP2TriggerEmitter, [this] { return _catHeadReady && _catBodyP1Ready; }, bodyOrHorn);
    watch(catLEyeTriggerEmitter, afterHead, eyeOrHorn);
    watch(catREyeTriggerEmitter, afterHead, eyeOrHorn);
    watch(catLHornTriggerEmitter, afterHead, cat);
    watch(catRHornTriggerEmitter, afterHead, cat);
    // Dragging either eye opens both places, as either may take it; the ears work the same way
    // below.
    for (const auto& eye : {catLEyeDragger, catREyeDragger})
      On(eye->onDrag, [this] { OpenSoon(catLEyeTriggerEmitter, catREyeTriggerEmitter); });
    for (const auto& horn : {catLHornDragger, catRHornDragger})
      On(horn->onDrag, [this] { OpenSoon(catLHornTriggerEmitter, catRHornTriggerEmitter); });
  }

  void OpenSoon(Ref<TriggerEmitter> a, Ref<TriggerEmitter> b) {
    WaitAndDo(0.1f, [a, b] {
      a->Show();
      b->Show();
    });
  }

  void PlaceHead(const Ref<TriggerEmitter>& slot) {
    if (slot != catHeadTriggerEmitter) return Mistake(1, 1);
    catHeadDragger->Deactivate();
    catHeadTriggerEmitter->Hide();
    // The head counts towards the seven, but completion isn't checked here: the body places open
    // only from this point on, so pieces are still to come.
    ++_snappedCount;
    _catHeadReady = true;
    Play(popSFX);
    WaitAndDo(0.1f, [this] { catBodyP1TriggerEmitter->Show(); });
  }

  // Shared by the six pieces other than the head; own tells which of them has landed.
  void Place(const Ref<Dragger>& piece, const Ref<TriggerEmitter>& own) {
    piece->Deactivate();
    own->Hide();
    if (own == catBodyP1TriggerEmitter) {
      catBodyP2TriggerEmitter->Show();
      // Set together with the opening of the second half's place, whose touch handler waits for
      // this flag.
      _catBodyP1Ready = true;
    }
    ++_snappedCount;
    Play(popSFX);
    if (_snappedCount == kPieces) Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level48Stage3);

}  // namespace pondero
