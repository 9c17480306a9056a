#pragma once

#include "engine/assets/picture.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"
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
  FIELDS(Component, giftSprites, defaultBackgroundColor, defaultHeaderColor, defaultDayColor,
         currentBackgroundColor, currentHeaderColor, currentDayColor, claimedBackgroundColor,
         claimedHeaderColor, claimedDayColor, dayLocalizedString)

  std::string DayNoTitle(int dayNo) const { return dayLocalizedString.Get(dayNo); }
  std::optional<Picture> GetGiftSprite(int dayNo) const {
    if (dayNo < 1 || dayNo > giftSprites.Count()) return std::nullopt;
    return giftSprites[dayNo - 1];
  }
};

}  // namespace pondero
