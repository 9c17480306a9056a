/*
 * Drives the offer carousel through a built scene: Show hands it products, Swipe and Advance move
 * it, and Places and Contents turn the result into short strings to compare. Positions are
 * relative to the card in the middle, at 0, with its neighbours 950 to either side. The carousel
 * also moves on by itself as time passes, so the length of each Advance decides whether a test
 * sees the end of a slide or an automatic change.
 */
#include "engine/base/time.h"
#include "engine/ui/mirrored.h"
#include "game/economy/cards/iap_offer_carousel_view.h"
#include "tests/game/economy/economy_test.h"

namespace pondero {
namespace {

using enum ProductName;

class OfferCarouselTest : public EconomyTest {
 protected:
  void Show(const List<ProductName>& products) {
    // Taps are collected in the fixture, so a test can tell which product a card stood for when it
    // was pressed.
    carousel->Initialize(products, [this](ProductName product) { tapped.push_back(product); });
    Step();
  }
  // Where each card stands, or "-" if it is hidden.
  std::string Places() const {
    std::string places;
    for (const auto& card : carousel->Cards()) {
      const float x = card->RectTransform()->AnchoredPosition().x;
      places += card->IsActiveSelf() ? fmt::format("{} ", std::lround(x)) : "- ";
    }
    return places;
  }
  void Swipe(float distance, double seconds) {
    // The time passes between the start of the drag and its single movement, so distance divided
    // by seconds is the speed the carousel sees.
    carousel->OnBeginDrag({.position = {500, 0}});
    Advance(seconds);
    carousel->OnDrag({.position = {500 + distance, 0}});
    carousel->OnEndDrag({});
  }
  std::string Contents(int card) const {
    std::string contents;
    for (const auto& child : carousel->Cards()[card]->contentSetter->contentRoot->Children()) {
      // Hidden children must be skipped, as a card can change to a product with fewer items. A
      // visible child without a slot view is taken for a separator.
      if (!child->IsActiveSelf()) continue;
      const auto slot = child->Get<IapOfferContentSlotView>();
      contents += slot ? slot->label->Text() : " + ";
    }
    return contents;
  }

  Ref<IapOfferCarouselView> carousel =
      Build("{Canvas: , /offers: {use: content/shop/offer_carousel}}")
          ->GetInChildren<IapOfferCarouselView>();
  List<ProductName> tapped;
};

TEST_F(OfferCarouselTest, CardsListTheirItemsAndGetTheirPriceWhenTheStoreOpens) {
  Show({Pack15, Pack1});
  // A product without an offer definition is logged and does not stop the others from being shown.
  EXPECT_TRUE(Logged("has no offer definition for Pack1."));
  const Ref<IapOfferCardView> card = carousel->Cards()[0];
  EXPECT_EQ(card->priceText->Text(), "");
  // The card was built before the store opened and has to pick up its price without another Show.
  OpenStore();
  EXPECT_EQ(card->priceText->Text(), "EUR 5");

  Show({Pack15, Pack14});
  EXPECT_EQ(Contents(0), "No ads + ×2,500 + 2h + ×1");
  EXPECT_EQ(Contents(1), "×2,500 + 30 min + ×1");
  card->contentSetter->Refresh(Pack17);
  EXPECT_EQ(Contents(0), "×5,000 + 6h");

  Show({Pack14});
  // A shorter list hides the card held since the first Show, and a tap on the front card reports
  // the product now shown there.
  EXPECT_FALSE(card->IsActiveSelf());
  carousel->Cards()[0]->button->onClick();
  EXPECT_EQ(tapped, List<ProductName>{Pack14});
}

TEST_F(OfferCarouselTest, TwoCardsSwingBackAndForthEvenWhilePaused) {
  // Game time stands still here, so the slides and the automatic changes must run on unscaled
  // time.
  Time::SetScale(0);
  Show({Pack13, Pack14});
  // A swipe back from the first of two cards leads nowhere: with only two, the row has ends and
  // turns round there.
  Swipe(300, 0.1);
  EXPECT_EQ(Places(), "0 950 ");
  Advance(3.9);
  EXPECT_EQ(Places(), "-950 0 ");
  Advance(3.8);
  EXPECT_EQ(Places(), "0 950 ");
  carousel->Stop();
  Advance(4);
  EXPECT_EQ(Places(), "0 950 ");
}

TEST_F(OfferCarouselTest, MoreCardsGoRoundForALongOrQuickSwipe) {
  Show({Pack13, Pack14, Pack15, Pack16});
  EXPECT_EQ(Places(), "0 950 - -950 ");
  // 60 units in a second is both too short and too slow, so the card returns to its place.
  Swipe(-60, 1);
  Advance(0.3);
  EXPECT_EQ(Places(), "0 950 - -950 ");
  // 40 units in 0.03 seconds is short but quick, so it goes back from card 0 to card 3. The swipe
  // during the slide is ignored; otherwise card 0 would be in the middle again.
  Swipe(40, 0.03);
  Swipe(-300, 0.05);  // While it is still sliding.
  Advance(0.3);
  EXPECT_EQ(Places(), "950 - -950 0 ");
  // 100 units in two seconds is slow but long enough. It goes on from card 3 round to card 0.
  Swipe(-100, 2);
  Advance(0.3);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  EXPECT_TRUE(carousel->Cards()[0]->button->IsInteractable());
  EXPECT_FALSE(carousel->Cards()[1]->button->IsInteractable());
}

TEST_F(OfferCarouselTest, TheNextCardComesFromTheLeftInALanguageThatReadsRightToLeft) {
  // Reading from right to left mirrors the places, so the same step forward needs a swipe to the
  // right. The automatic change must go forward in both cases.
  const std::tuple<bool, const char*, float> cases[] = {{false, "0 950 - -950 ", -300},
                                                        {true, "0 -950 - 950 ", 300}};
  for (const auto& [rightToLeft, places, swipe] : cases) {
    ReadingDirection::Set(rightToLeft);
    Show({Pack13, Pack14, Pack15, Pack16});
    EXPECT_EQ(Places(), places);
    Swipe(swipe, 0.05);
    Advance(0.3);
    EXPECT_EQ(carousel->CurrentIndex(), 1) << rightToLeft;
    Advance(4);
    EXPECT_EQ(carousel->CurrentIndex(), 2) << rightToLeft;
  }
  // The direction is global and would otherwise carry over into later tests.
  ReadingDirection::Set(false);
}

}  // namespace
}  // namespace pondero
