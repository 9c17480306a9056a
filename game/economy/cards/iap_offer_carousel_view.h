#pragma once

#include <map>

#include "engine/input/pointer_handler.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_tweening.h"
#include "game/economy/cards/iap_offer_card_view.h"
#include "game/economy/cards/iap_offer_carousel_index_resolver.h"

namespace pondero {

// What a carousel shows when it is given no list.
class IDefaultCarouselOffers {
 public:
  virtual ~IDefaultCarouselOffers() = default;
  virtual List<ProductName> ResolveVisibleOffers(bool isAdsRemoved) { return {}; }
};

// Offer cards in a row: one in the middle and its neighbours peeking in. It is swiped, and moves on
// by itself when left alone. Three cards or more go round.
class IapOfferCarouselView final : public UiActor, public IDragHandler {
 public:
  Template cardPrefab;
  Ref<Object> cardContainer;
  List<IapOfferDefinition> offerDefinitions;
  float autoScrollSeconds = 3.5f;  // Zero for never.
  float slideDurationSeconds = 0.2f;
  int slideDistance = 1000;  // Where a card is parked, out of sight.
  int peekWidth = 50;
  float swipeThreshold = 80;
  float swipeVelocityThreshold = 800;
  Ease ease = Ease::OutCubic;
  OptionalRef<Object> indicatorDotContainer, indicatorDotTemplate;
  float activeIndicatorScale = 1;
  float inactiveIndicatorScale = 0.6f;
  float indicatorScaleDurationSeconds = 0.1f;
  FIELDS(UiActor, cardPrefab, cardContainer, offerDefinitions, autoScrollSeconds,
         slideDurationSeconds, slideDistance, peekWidth, swipeThreshold, swipeVelocityThreshold,
         ease, indicatorDotContainer, indicatorDotTemplate, activeIndicatorScale,
         inactiveIndicatorScale, indicatorScaleDurationSeconds)

  void Initialize(const List<ProductName>& products, IapOfferCardView::ClickHandler cardClicked);
  void Initialize(IapOfferCardView::ClickHandler cardClicked);
  void ResetToFirst();
  void Stop();

  bool IsCircular() const { return _cards.Count() > 2; }
  int CurrentIndex() const { return _currentIndex; }
  const List<Ref<IapOfferCardView>>& Cards() const { return _cards; }

  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer& pointer) override;

 private:
  using Direction = IapOfferCarouselSwipeDirection;
  static constexpr int kNoCard = -1;

  // The cards that a drag or a slide carries along with the current one.
  struct Move {
    Direction direction = Direction::None;
    int target = kNoCard;
    int following = kNoCard;
  };
  struct Drag {
    float startX = 0, lastX = 0;
    double startTime = 0;
  };

  void BuildCards(const List<ProductName>& products, IapOfferCardView::ClickHandler cardClicked);
  void BuildDots();

  float PeekPosition() const;
  // Positions count onwards in reading order: to the left in a language that reads right to left.
  static float Onwards();
  int Neighbour(int index, Direction side) const;
  bool CanNavigate() const { return _cards.Count() >= 2 && !_slideSequence.IsPlaying(); }
  bool CanNavigate(Direction direction) const;
  float RestPosition(int index, int centred) const;
  float DotScale(int index, int centred) const;

  void Place(int index, float x);
  void ApplyStaticState();
  void PrepareDragTarget(Direction direction);
  void FollowFinger(float offset);
  void SlideTo(int centred);
  void AnimateToRelative(Direction direction);
  void RestartAutoScroll();

  std::map<ProductName, Ref<IapOfferCardView>> _cardsByProduct;
  List<Ref<IapOfferCardView>> _cards;
  List<Ref<Object>> _indicatorDots;
  Tween _autoScrollTween, _slideSequence;
  int _currentIndex = 0;
  Move _move;
  std::optional<Drag> _drag;
};

}  // namespace pondero
