#pragma once

#include "engine/assets/picture.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localized_string.h"
#include "game/libs/prelude.h"

namespace pondero {

// The look of the seven days, shared by every menu.
class DailyGiftSettings final : public Component {
 public:
  List<Picture> giftSprites;                                          // One a day, in order.
  Color defaultBackgroundColor, defaultHeaderColor, defaultDayColor;  // days still ahead
  Color currentBackgroundColor, currentHeaderColor, currentDayColor;  // the day to claim next
  Color claimedBackgroundColor, claimedHeaderColor, claimedDayColor;  // days already claimed
  LocalizedString dayLocalizedString;                                 // with the day's number
  // One a day, in order, for a language that names a day by its rank ("the first day"); a day past
  // them has dayLocalizedString.
  List<LocalizedString> dayTitles;
  FIELDS(Component, giftSprites, defaultBackgroundColor, defaultHeaderColor, defaultDayColor,
         currentBackgroundColor, currentHeaderColor, currentDayColor, claimedBackgroundColor,
         claimedHeaderColor, claimedDayColor, dayLocalizedString, dayTitles)

  std::string DayNoTitle(int dayNo) const {
    if (dayNo >= 1 && dayNo <= dayTitles.Count()) return dayTitles[dayNo - 1].Get();
    return dayLocalizedString.Get(dayNo);
  }
  void LocalizeDayNo(const Ref<Object>& label, int dayNo) const {
    if (dayNo >= 1 && dayNo <= dayTitles.Count()) return Localize(label, dayTitles[dayNo - 1]);
    Localize(label, dayLocalizedString, dayNo);
  }
  std::optional<Picture> GetGiftSprite(int dayNo) const {
    if (dayNo < 1 || dayNo > giftSprites.Count()) return std::nullopt;
    return giftSprites[dayNo - 1];
  }
};

}  // namespace pondero
