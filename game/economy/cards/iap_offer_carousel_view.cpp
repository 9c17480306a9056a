/*
 * Builds a card for each offered product that has a definition, keeps one centred with its
 * neighbours peeking in, and moves the row by finger or by timer. Both kinds of movement go
 * through PrepareDragTarget, which records the moving cards in _move, and SlideTo, which animates
 * them and changes _currentIndex only on completion. ApplyStaticState then puts every card at rest
 * and clears _move, and RestartAutoScroll arms the next automatic step.
 */
#include "game/economy/cards/iap_offer_carousel_view.h"

#include "engine/base/seam.h"
#include "engine/base/time.h"
#include "engine/ui/mirrored.h"
#include "game/economy/store/my_iap_manager.h"

namespace pondero {
namespace {

using Carousel = IapOfferCarouselView;
using Indices = IapOfferCarouselIndexResolver;
using enum IapOfferCarouselSwipeDirection;

// The first definition of a product wins, since emplace leaves an existing entry alone.
// Definitions whose product is None are left out without an error.
std::map<ProductName, IapOfferDefinition> ByProduct(const List<IapOfferDefinition>& definitions) {
  std::map<ProductName, IapOfferDefinition> byProduct;
  for (const IapOfferDefinition& definition : definitions) {
    const ProductName product = definition.productName;
    if (product == ProductName::None || byProduct.emplace(product, definition).second) continue;
    Log::Error("IapOfferCarouselView defines duplicate offer definition for {}.", product);
  }
  return byProduct;
}

}  // namespace

REGISTER_COMPONENT(IapOfferCarouselView);

void Carousel::Initialize(const List<ProductName>& products,
                          IapOfferCardView::ClickHandler cardClicked) {
  BuildCards(products, std::move(cardClicked));
  BuildDots();
  ResetToFirst();
  RestartAutoScroll();
}

void Carousel::Initialize(IapOfferCardView::ClickHandler cardClicked) {
  Initialize(Seam<IDefaultCarouselOffers>().ResolveVisibleOffers(MyIAPManager::IsAdsRemoved()),
             std::move(cardClicked));
}

// Leaves auto-scroll stopped; it is armed again by Initialize or by the end of a drag.
void Carousel::ResetToFirst() {
  Stop();
  _drag.reset();
  _currentIndex = 0;
  ApplyStaticState();
}

void Carousel::Stop() {
  _autoScrollTween.Kill();
  _slideSequence.Kill();
}

void Carousel::OnBeginDrag(const Pointer& pointer) {
  // With _drag left empty, OnDrag and OnEndDrag ignore the rest of a gesture that began during a
  // slide or with fewer than two cards.
  if (!CanNavigate()) return;
  Stop();
  _move = {};
  _drag = {pointer.position.x, pointer.position.x, Time::Unscaled()};
  _cards[_currentIndex]->SetCarouselState(true, false);
}

void Carousel::OnDrag(const Pointer& pointer) {
  if (!_drag) return;
  _drag->lastX = pointer.position.x;
  const float offset =
      Clamp((_drag->lastX - _drag->startX) * Onwards(), -slideDistance, slideDistance);
  const Direction direction = offset < 0 ? Next : Previous;
  // Two cards have nothing beyond either end: the row goes back to rest and _move is cleared, so a
  // release here slides nowhere.
  if (!CanNavigate(direction)) return ApplyStaticState();
  if (direction != _move.direction) PrepareDragTarget(direction);
  FollowFinger(offset);
}

void Carousel::OnEndDrag(const Pointer&) {
  if (!_drag) return;
  const float distance = (_drag->lastX - _drag->startX) * Onwards();
  // The floor keeps the division below from dividing by zero. Velocity keeps the sign of the
  // distance: -60 in 0.05 s is -1200 per second.
  const double elapsed = std::max(Time::Unscaled() - _drag->startTime, 0.001);
  _drag.reset();
  if (_move.direction == None) {
    ApplyStaticState();
    return RestartAutoScroll();
  }
  const Direction swipe = Indices::ResolveSwipeDirection(
      distance, static_cast<float>(distance / elapsed), swipeThreshold, swipeVelocityThreshold);
  // Any answer other than the prepared direction slides the cards back to where they began.
  SlideTo(swipe == _move.direction ? _move.target : _currentIndex);
}

void Carousel::BuildCards(const List<ProductName>& products,
                          IapOfferCardView::ClickHandler cardClicked) {
  const auto definitions = ByProduct(offerDefinitions);
  for (const auto& [product, card] : _cardsByProduct) {
    if (!products.Contains(product)) card->SetVisible(false);
  }
  _cards.clear();
  for (const ProductName product : products) {
    if (!definitions.contains(product)) {
      Log::Error("IapOfferCarouselView has no offer definition for {}.", product);
      continue;
    }
    Ref<IapOfferCardView>& card = _cardsByProduct[product];
    if (!card) {
      card = cardPrefab.Instantiate(cardContainer)->Get<IapOfferCardView>();
      card->SetName(fmt::format("OfferCard_{}", product));
    }
    card->Setup(definitions.at(product), cardClicked);
    // One card cannot stand in two places.
    if (!_cards.Contains(card)) _cards.push_back(card);
  }
}

void Carousel::BuildDots() {
  if (!indicatorDotContainer || !indicatorDotTemplate) return;
  indicatorDotTemplate->Hide();
  indicatorDotContainer->SetActive(_cards.Count() > 1);
  if (_cards.Count() <= 1) return;
  // Dots are only ever added. After five cards and then three, five dots exist and the last two
  // are switched off.
  while (_indicatorDots.Count() < _cards.Count()) {
    _indicatorDots.push_back(CloneHidden(indicatorDotTemplate, indicatorDotContainer));
    _indicatorDots.back()->SetName(fmt::format("Dot_{}", _indicatorDots.Count()));
  }
  for (int i = 0; i < _indicatorDots.Count(); ++i) _indicatorDots[i]->SetActive(i < _cards.Count());
}

// Applied both to pointer distances and to card positions, so the two signs cancel and a card
// moves the same way as the finger in either reading direction.
float Carousel::Onwards() { return ReadingDirection::IsRightToLeft() ? -1.f : 1.f; }

// How far from the centre a peeking card rests: 1000 - 50 = 950 by default, and never below zero.
float Carousel::PeekPosition() const {
  return static_cast<float>(std::max(slideDistance - std::max(peekWidth, 0), 0));
}

int Carousel::Neighbour(int index, Direction side) const {
  const int count = _cards.Count();
  if (IsCircular()) {
    return side == Next ? Indices::GetNextIndex(index, count)
                        : Indices::GetPreviousIndex(index, count);
  }
  const int beside = side == Next ? index + 1 : index - 1;
  return _cards.HasIndex(beside) ? beside : kNoCard;
}

bool Carousel::CanNavigate(Direction direction) const {
  return CanNavigate() && direction != None && Neighbour(_currentIndex, direction) != kNoCard;
}

// With three cards and the first centred, they rest at 0, 950 and -950. With five, the two in
// between are parked at 1000.
float Carousel::RestPosition(int index, int centred) const {
  if (index == centred) return 0;
  if (index == Neighbour(centred, Next)) return PeekPosition();
  if (index == Neighbour(centred, Previous)) return -PeekPosition();
  return static_cast<float>(slideDistance);
}

float Carousel::DotScale(int index, int centred) const {
  return index == centred ? activeIndicatorScale : inactiveIndicatorScale;
}

void Carousel::Place(int index, float x) {
  if (index != kNoCard) _cards[index]->SetAnchoredPosition({x * Onwards(), 0});
}

void Carousel::ApplyStaticState() {
  _move = {};
  for (int i = 0; i < _cards.Count(); ++i) {
    const bool isCurrent = i == _currentIndex;
    const bool peeks =
        i == Neighbour(_currentIndex, Next) || i == Neighbour(_currentIndex, Previous);
    Place(i, RestPosition(i, _currentIndex));
    _cards[i]->SetCarouselState(isCurrent || peeks, isCurrent);
    if (_indicatorDots.HasIndex(i)) _indicatorDots[i]->SetScale(DotScale(i, _currentIndex));
  }
}

void Carousel::PrepareDragTarget(Direction direction) {
  ApplyStaticState();
  const int target = Neighbour(_currentIndex, direction);
  // The card after the moving pair in reading order: it comes into view on a move to Next, and
  // gives up its peeking place on a move to Previous.
  const int following = Neighbour(direction == Next ? target : _currentIndex, Next);
  _move = {direction, target, following};
  // The rest stay as they are: a parked card is not quite off the screen.
  for (const int index : {_currentIndex, target, following}) {
    if (index != kNoCard) _cards[index]->SetCarouselState(true, false);
  }
  FollowFinger(0);
}

// Dragging 300 towards Next puts the current card at -300 and the target at 950 - 300 = 650.
void Carousel::FollowFinger(float offset) {
  const float peek = PeekPosition();
  if (_move.direction == Next) {
    Place(_currentIndex, offset);
    Place(_move.target, peek + offset);
    // With three cards this one was peeking on the other side, and is moved here to come in behind
    // the target.
    Place(_move.following, static_cast<float>(slideDistance));
  } else {
    Place(_move.target, offset - peek);
    // Stops at the peeking position, which is where this card rests once the target is centred.
    Place(_currentIndex, std::min(offset, peek));
    Place(_move.following, peek + offset);
  }
}

// Ends the prepared move, on its target or back where it began.
void Carousel::SlideTo(int centred) {
  _slideSequence.Kill();
  const TweenSequence slide = Sequence();
  const auto carry = [&](int index, float x) {
    const Tween move =
        AnchoredMove(_cards[index]->RectTransform(), {x * Onwards(), 0}, slideDurationSeconds);
    slide.Insert(0, move.SetEase(ease));
  };
  carry(_currentIndex, RestPosition(_currentIndex, centred));
  carry(_move.target, RestPosition(_move.target, centred));
  if (_move.following != kNoCard) {
    // RestPosition would not do here: with three cards, a following card that does not peek at
    // Next is also the Previous neighbour, and would cross the screen to -950. It is parked
    // instead, and ApplyStaticState moves it over afterwards.
    const bool peeks = _move.following == Neighbour(centred, Next);
    carry(_move.following, peeks ? PeekPosition() : static_cast<float>(slideDistance));
  }
  for (int i = 0; i < std::min(_indicatorDots.Count(), _cards.Count()); ++i) {
    slide.Insert(0,
                 ScaleTo(_indicatorDots[i], DotScale(i, centred), indicatorScaleDurationSeconds));
  }
  _slideSequence = slide.SetUnscaled().OnComplete([this, centred] {
    _currentIndex = centred;
    ApplyStaticState();
    RestartAutoScroll();
  });
}

void Carousel::AnimateToRelative(Direction direction) {
  if (!CanNavigate(direction)) return;
  PrepareDragTarget(direction);
  SlideTo(_move.target);
}

void Carousel::RestartAutoScroll() {
  _autoScrollTween.Kill();
  if (_cards.Count() < 2 || autoScrollSeconds <= 0) return;
  // Two cards go back and forth; three or more go on to Next. The call runs once, and the end of
  // its slide arms another.
  const auto moveOn = [this] { AnimateToRelative(CanNavigate(Next) ? Next : Previous); };
  _autoScrollTween = DelayedCall(autoScrollSeconds, moveOn).SetUnscaled();
}

}  // namespace pondero
