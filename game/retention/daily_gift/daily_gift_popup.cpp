#include "game/retention/daily_gift/daily_gift_popup.h"

namespace pondero {

REGISTER_COMPONENT(DailyGiftPopup);

}  // namespace pondero
