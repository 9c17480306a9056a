#include "game/retention/daily_gift/daily_gift_view.h"

#include "game/core/localization/amount_text.h"
#include "game/core/localization/font_localizer.h"
#include "game/retention/daily_gift/daily_gift_manager.h"
#include "game/retention/daily_gift/daily_gift_settings.h"

namespace pondero {

REGISTER_COMPONENT(DailyGiftView);

void DailyGiftView::SetView(int dayNo) {
  const Ref<DailyGiftSettings> settings = DailyGiftManager::Settings();
  const std::optional<DailyGiftData> gift = DailyGiftManager::GetGiftData(dayNo);
  coinAmountText->SetPlainText(TimesText(gift ? gift->CoinAmount : 0));
  if (!settings) return;
  settings->LocalizeDayNo(dayText, dayNo);
  SetGiftImage(dayNo, *settings);
  if (!isFinal) SetVisual(dayNo, *settings);
}

Ref<Rect> DailyGiftView::GiftRect() const {
  return giftImage ? giftImage->GetRect() : GetObject()->Get<Rect>();
}

void DailyGiftView::SetGiftImage(int dayNo, const DailyGiftSettings& settings) {
  if (const std::optional<Picture> sprite = settings.GetGiftSprite(dayNo)) {
    giftImage->image = *sprite;
    giftImage->SetNativeSize();
  }
}

void DailyGiftView::SetVisual(int dayNo, const DailyGiftSettings& settings) {
  frame->Hide();
  claimedIcon->Hide();
  const int claimed = DailyGiftManager::ClaimedGiftCount();
  const auto paint = [&](Color background, Color header, Color day) {
    backgroundImage->color = background;
    headerImage->color = header;
    dayText->color = day;
  };
  if (dayNo == claimed + 1) {
    frame->Show();
    paint(settings.currentBackgroundColor, settings.currentHeaderColor, settings.currentDayColor);
  } else if (dayNo <= claimed) {
    claimedIcon->Show();
    paint(settings.claimedBackgroundColor, settings.claimedHeaderColor, settings.claimedDayColor);
  } else {
    paint(settings.defaultBackgroundColor, settings.defaultHeaderColor, settings.defaultDayColor);
  }
}

}  // namespace pondero
