/*
 * Puts placeholder ads on the screen: full-screen cards, a banner strip and a poster. A
 * full-screen ad goes from ShowFullScreenPlaceholder through ContentOf, which picks texts and
 * duration by format, to a StandInCard whose closing result becomes the earned flag. The latest
 * card is kept in a global, so that a second ad is refused while the first is active. A banner
 * starts hidden in the persistent scene and stays there until its owner destroys it.
 */
#include "platform/local/ads/placeholder_ads.h"

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "platform/local/ads/local_ad_settings.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"

namespace platform {

using namespace engine;  // NOLINT(google-build-using-namespace)

namespace {

struct Screen {
  Ref<StandInCard> ad;
};

// Inactive children are searched too, so the caption is set even where the label is switched off.
void SetCaption(const Ref<Object>& ad, std::string_view textKey) {
  ad->GetInChildren<Label>(Inactive::Include)->SetPlainText(StandInText(textKey));
}

StandInCard::Content ContentOf(const PlaceholderAd& ad) {
  const LocalAdSettings& settings = Config<LocalAdSettings>();
  // The player is told what the card is; which unit and network asked for it is for developers.
  Log::Debug("Placeholder ad: unit {}, {}", ad.adUnitId,
             ad.isPersonalised ? "personalised" : "not personalised");
  const std::string footnote = StandInText("ad.footnote");
  if (ad.format == AdFormat::Rewarded) {
    return {.title = StandInText("ad.rewarded_title"),
            .text = StandInText("ad.rewarded_text"),
            .picture = "content/stand_ins/art#rewarded",
            .footnote = footnote,
            .choices = {{"leaveAd", StandInText("ad.leave"), "grey"}},
            .seconds = settings.rewardedSeconds};
  }
  // App-open ads share this content with interstitials, as only the rewarded format is told apart
  // above.
  return {.title = StandInText("ad.interstitial_title"),
          .text = StandInText("ad.interstitial_text"),
          .picture = "content/stand_ins/art#interstitial",
          .footnote = footnote,
          .choices = {{"closeAd", StandInText("ad.continue")}},
          .seconds = settings.interstitialSeconds,
          .closesOnAnyClick = true};
}

}  // namespace

double PlaceholderAd::Revenue() const {
  // Amounts are for a single impression: a thousand banners come to 0.5, a thousand rewarded ads
  // to 15, and a thousand of the other formats to 8.
  if (format == AdFormat::Banner) return 0.0005;
  return format == AdFormat::Rewarded ? 0.015 : 0.008;
}

bool ShowFullScreenPlaceholder(const PlaceholderAd& ad, std::function<void(bool)> onClosed) {
  Ref<StandInCard>& card = Global<Screen>().ad;
  // The reference is not cleared when an ad closes, so a card that is set but inactive does not
  // block the next one. On this refusal onClosed is not called.
  if (card && card->IsActiveSelf()) return false;
  const bool isRewarded = ad.format == AdFormat::Rewarded;
  card = StandInCard::Open(ContentOf(ad));
  card->SetName(isRewarded                       ? "RewardedAd"
                : ad.format == AdFormat::AppOpen ? "AppOpenAd"
                                                 : "InterstitialAd");
  // Only a rewarded card whose time ran out reports true. Leaving it early gives another result
  // and so false, as does closing an ad of any other format, even when its time is up.
  card->onClosed.Subscribe(
      [=](int result) { onClosed(isRewarded && result == StandInCard::kTimeUp); });
  return true;
}

PlaceholderBanner::PlaceholderBanner(const std::string& adUnitId, bool atTop)
    : _object(Template::Load("content/stand_ins/banner").InstantiateHidden(PersistentScene())) {
  _object->SetName(adUnitId);
  const Ref<Object> strip = _object->Find(atTop ? "topEdge" : "bottomEdge");
  // The template has a holder at each edge. The strip moves under the chosen one and keeps its
  // local pose, so it sits relative to that edge.
  _object->Find("BannerAd")->SetParent(strip, Keep::LocalPose);
  On(_object->GetInChildren<Button>(Inactive::Include)->onClick, [this] { clicked(); });
  On(Seam<IStandInTexts>().changed, [this] {
    // A hidden banner can skip the change, because SetVisible reads the texts again before showing
    // it.
    if (_object && _object->IsActiveSelf()) ReadTexts();
  });
}

PlaceholderBanner::~PlaceholderBanner() {
  SetVisible(false);
  Destroy(_object);
}

void PlaceholderBanner::SetVisible(bool visible) {
  // The destructor comes through here too, so an object that is already gone is tolerated.
  if (!_object) return;
  // The banner outlasts a change of language, so it reads its text whenever it appears.
  if (visible) ReadTexts();
  _object->SetActive(visible);
}

void PlaceholderBanner::ReadTexts() {
  _object->Find("text")->Get<Label>()->SetPlainText(StandInText("ad.banner"));
  _object->Find("label")->Get<Label>()->SetPlainText(StandInText("ad.mark"));
}

void PlaceholderBanner::SetBackground(Color color) {
  _object->Find("BannerAd")->Get<Image>()->color = color;
}

Ref<Object> CreatePlaceholderPoster(AspectRatio aspectRatio, const Ref<Object>& parent) {
  const Ref<Object> poster = Template::Load("content/stand_ins/poster").Instantiate(parent);
  const Ref<Rect> sheet = poster->GetInChildren<Rect>(Inactive::Include);
  // The template's height is kept and the width follows from it: at 16 by 9, a sheet 1 unit high
  // becomes 1 * 16 / 9, about 1.78 units wide.
  sheet->SetSize(Axis::Horizontal, sheet->Height() * static_cast<float>(aspectRatio.width) /
                                       static_cast<float>(aspectRatio.height));
  SetCaption(poster, "ad.poster");
  return poster;
}

}  // namespace platform
