#include "game/retention/daily_gift/daily_gift_settings.h"

namespace pondero {

REGISTER_COMPONENT(DailyGiftSettings);

}  // namespace pondero
