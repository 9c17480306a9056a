#include <cmath>

#include "game/level/stage/card.h"
#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// Stage 1: a snowman needs three sizes. Each ball rolled over a pile of snow takes it and grows;
// the piles shared two, one and none make a big, a middle and a small ball, stacked in that order.
// Any other share spoils it, and the shovel smashes a ball.
class Level101Stage1 : public Stage {
 public:
  Ref<Object> snowBall1, snowBall2, snowBall3;
  Ref<Dragger> snowBall1Dragger, snowBall2Dragger, snowBall3Dragger;
  Ref<TriggerEmitter> snowBall1TriggerEmitter, snowBall2TriggerEmitter, snowBall3TriggerEmitter;
  Ref<Object> snowPile1, snowPile2, snowPile3;
  Ref<TriggerEmitter> snowPile1TriggerEmitter, snowPile2TriggerEmitter, snowPile3TriggerEmitter;
  Ref<Object> shovel;
  Ref<Dragger> shovelDragger;
  Vec3 middleOffset{0, 0.35f, 0};
  Vec3 topOffset{0, 0.6f, 0};
  Sound snowMovementSFX, popSFX, shovelHitSFX;
  FIELDS(Stage, snowBall1, snowBall2, snowBall3, snowBall1Dragger, snowBall2Dragger,
         snowBall3Dragger, snowBall1TriggerEmitter, snowBall2TriggerEmitter,
         snowBall3TriggerEmitter, snowPile1, snowPile2, snowPile3, snowPile1TriggerEmitter,
         snowPile2TriggerEmitter, snowPile3TriggerEmitter, shovel, shovelDragger, middleOffset,
         topOffset, snowMovementSFX, popSFX, shovelHitSFX)

  // Ball n (0 to 2): its size, 1 and a unit for each pile it took.
  int Size(int n) const { return *_sizes[n]; }
  int RemainingSnowPiles() const { return _remainingSnowPiles; }

 private:
  static constexpr float kStartScale = 0.23f;
  // How far inside the card's side a grown ball keeps its edge.
  static constexpr float kEdgeMargin = 0.05f;

  int _snowBall1Size = 1, _snowBall2Size = 1, _snowBall3Size = 1;
  int _remainingSnowPiles = 3;
  Ref<Object> _bottomSnowBall, _middleSnowBall, _topSnowBall;
  bool _isMistakeTriggered = false, _isSnowmanBuilt = false;
  // Ball over pile, ball n's row.
  bool _snowBall1OverPile1 = false, _snowBall1OverPile2 = false, _snowBall1OverPile3 = false;
  bool _snowBall2OverPile1 = false, _snowBall2OverPile2 = false, _snowBall2OverPile3 = false;
  bool _snowBall3OverPile1 = false, _snowBall3OverPile2 = false, _snowBall3OverPile3 = false;
  bool _shovelOverSnowBall1 = false, _shovelOverSnowBall2 = false, _shovelOverSnowBall3 = false;
  bool _snowBall1OverSnowBall2 = false, _snowBall1OverSnowBall3 = false;
  bool _snowBall2OverSnowBall1 = false, _snowBall2OverSnowBall3 = false;
  bool _snowBall3OverSnowBall1 = false, _snowBall3OverSnowBall2 = false;
  // A pile is gone the moment a ball takes it, though it takes a moment to shrink away.
  bool _pileTaken[3] = {};

  // The same names, by number: [ball][pile], and [dragged ball][target ball].
  bool* const _overPile[3][3] = {
      {&_snowBall1OverPile1, &_snowBall1OverPile2, &_snowBall1OverPile3},
      {&_snowBall2OverPile1, &_snowBall2OverPile2, &_snowBall2OverPile3},
      {&_snowBall3OverPile1, &_snowBall3OverPile2, &_snowBall3OverPile3}};
  bool* const _overBall[3][3] = {{nullptr, &_snowBall1OverSnowBall2, &_snowBall1OverSnowBall3},
                                 {&_snowBall2OverSnowBall1, nullptr, &_snowBall2OverSnowBall3},
                                 {&_snowBall3OverSnowBall1, &_snowBall3OverSnowBall2, nullptr}};
  bool* const _shovelOver[3] = {&_shovelOverSnowBall1, &_shovelOverSnowBall2,
                                &_shovelOverSnowBall3};
  int* const _sizes[3] = {&_snowBall1Size, &_snowBall2Size, &_snowBall3Size};

  Ref<Object> Ball(int n) const { return std::array{snowBall1, snowBall2, snowBall3}[n]; }
  Ref<Dragger> BallDragger(int n) const {
    return std::array{snowBall1Dragger, snowBall2Dragger, snowBall3Dragger}[n];
  }
  Ref<Object> Pile(int m) const { return std::array{snowPile1, snowPile2, snowPile3}[m]; }
  Ref<TriggerEmitter> PileArea(int m) const {
    return std::array{snowPile1TriggerEmitter, snowPile2TriggerEmitter, snowPile3TriggerEmitter}[m];
  }

  void Prepare() override {
    for (int n = 0; n < 3; ++n) {
      Ball(n)->Show();
      Ball(n)->SetScale(kStartScale);
    }
    for (int m = 0; m < 3; ++m) Pile(m)->Show();
    shovel->Show();
  }

  void Setup() override {
    _isMistakeTriggered = _isSnowmanBuilt = false;
    _snowBall1Size = _snowBall2Size = _snowBall3Size = 1;
    _remainingSnowPiles = 3;
    _bottomSnowBall = _middleSnowBall = _topSnowBall = {};

    const std::array areas{snowBall1TriggerEmitter, snowBall2TriggerEmitter,
                           snowBall3TriggerEmitter};
    for (int m = 0; m < 3; ++m) {
      On(PileArea(m)->onTriggerEnter2D, [this, m](Ref<Collider> other) {
        for (int n = 0; n < 3; ++n) {
          if (other == ColliderOf(BallDragger(n))) {
            *_overPile[n][m] = true;
            return;
          }
        }
      });
      // Ball m's area: the shovel first, then the other balls, lower number first.
      TrackOver(*this, areas[m], ColliderOf(shovelDragger), *_shovelOver[m]);
      for (int n = 0; n < 3; ++n) {
        if (n != m) TrackOver(*this, areas[m], ColliderOf(BallDragger(n)), *_overBall[n][m]);
      }
    }
    for (int n = 0; n < 3; ++n)
      On(BallDragger(n)->onDragEnded, [this, n] { OnSnowBallDragEnded(n); });
    On(shovelDragger->onDragEnded, [this] { OnShovelDragEnded(); });
    RefuseWhenDroppedInVain(*this, shovelDragger);
    // A pile only wags at a tap: it is the balls that roll.
    for (int m = 0; m < 3; ++m)
      if (const auto toucher = Pile(m)->Get<Toucher>())
        On(toucher->onClick, [this, m] {
          if (!_pileTaken[m] && !_isMistakeTriggered) Refuse(Pile(m));
        });
  }

  void OnSnowBallDragEnded(int n) {
    if (_isMistakeTriggered || _isSnowmanBuilt) return;
    // Only the piles the ball lies on now count: one it rolled over on the way and left, or on an
    // earlier drag, is no longer under it.
    const auto ball = ColliderOf(BallDragger(n));
    for (int m = 0; m < 3; ++m) {
      const auto pile = PileArea(m)->GetObject()->Get<Collider>();
      if (!ball->IsTouching(pile)) *_overPile[n][m] = false;
    }
    for (int m = 0; m < 3; ++m) {
      if (*_overPile[n][m] && !_pileTaken[m]) {
        *_overPile[n][m] = false;
        ConsumeSnowPile(m);
        GrowSnowBall(n);
        return;
      }
    }
    for (int m = 0; m < 3; ++m) {
      if (m == n || !*_overBall[n][m]) continue;
      TryMergeSnowBalls(Ball(n), Size(n), Ball(m), Size(m));
      *_overBall[n][m] = false;
      return;
    }
  }

  void ConsumeSnowPile(int m) {
    _pileTaken[m] = true;
    const auto pile = Pile(m);
    ScaleTo(pile, 0, 0.3f).SetEase(Ease::InBack).OnComplete([pile] { pile->Hide(); });
    --_remainingSnowPiles;
  }

  void GrowSnowBall(int n) {
    const int size = ++*_sizes[n];
    Play(snowMovementSFX);
    const float scale = size == 2 ? 0.3f : size == 3 ? 0.4f : 0.5f;
    ScaleTo(Ball(n), scale, 0.3f).SetEase(Ease::OutBack);
    KeepOnCard(Ball(n), scale);
    if (_remainingSnowPiles == 0) CheckForMistake();
  }

  // Grown by a pile at the card's side, a ball rolls in as it grows, so that it, and the snowman
  // stacked on it, stay whole on the card.
  void KeepOnCard(const Ref<Object>& ball, float scale) {
    const float radius = ball->Get<CircleCollider>()->Radius() * scale;
    const float reach = StageCard::kBox.max.x - kEdgeMargin - radius;
    const float x = ball->Position().x;
    if (std::abs(x) > reach) MoveX(ball, std::copysign(reach, x), 0.3f).SetEase(Ease::OutQuad);
  }

  void CheckForMistake() {
    std::array sizes{Size(0), Size(1), Size(2)};
    std::ranges::sort(sizes);
    if (sizes == std::array{1, 2, 3}) return;
    _isMistakeTriggered = true;
    Mistake(1, 1.5f);
  }

  void TryMergeSnowBalls(const Ref<Object>& dragged, int draggedSize, const Ref<Object>& target,
                         int targetSize) {
    if (draggedSize == 2 && targetSize == 3) {
      PlaceMiddle(dragged, target);
    } else if (draggedSize == 1 && targetSize == 3 && _middleSnowBall) {
      PlaceTop(dragged);
    } else if (draggedSize == 1 && targetSize == 2 && _bottomSnowBall &&
               target == _middleSnowBall) {
      PlaceTop(dragged);
    } else {
      // Not a stack: the ball only wags where it lies.
      Refuse(dragged);
    }
  }

  void PlaceMiddle(const Ref<Object>& dragged, const Ref<Object>& target) {
    _bottomSnowBall = target;
    _middleSnowBall = dragged;
    Play(popSFX);
    LocalMove(dragged, target->Position() + middleOffset, 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete([dragged, target] { dragged->SetParent(target); });
    dragged->Get<Sprite>()->order = 0;
    target->Get<Sprite>()->order = -1;
    dragged->Get<Dragger>()->Deactivate();
    target->Get<Dragger>()->Deactivate();
  }

  void PlaceTop(const Ref<Object>& dragged) {
    DisableInputs();
    _topSnowBall = dragged;
    dragged->Get<Sprite>()->order = 1;
    Play(popSFX);
    LocalMove(dragged, _bottomSnowBall->Position() + topOffset, 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete([this] { _isSnowmanBuilt = true; });
    Complete(1);
  }

  void OnShovelDragEnded() {
    if (_isMistakeTriggered) return;
    for (int n = 0; n < 3; ++n) {
      if (!*_shovelOver[n]) continue;
      _isMistakeTriggered = true;
      BreakSnowBall(Ball(n));
      *_shovelOver[n] = false;
      return;
    }
  }

  void BreakSnowBall(const Ref<Object>& ball) {
    Play(shovelHitSFX);
    Shake(ball, 0.3f, 0.2f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
    ScaleTo(ball, 0, 0.3f).SetEase(Ease::InBack).OnComplete([ball] { ball->Hide(); });
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level101Stage1);

}  // namespace pondero
