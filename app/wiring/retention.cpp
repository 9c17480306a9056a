#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"
#include "platform/local/local_notifications.h"

namespace pondero {

void WireNotificationStandIn() {
  Wire<platform::ILocalNotifications, platform::LocalNotifications>();
}

}  // namespace pondero
