#pragma once

#include "game/config/analytics/firebase_event_manager.h"

namespace pondero {

// Reports the player's answer to a popup, with the level and stage that it was given in.
void SendPopupResult(std::string_view eventName, std::string_view result,
                     const EventParameters& more = {});

}  // namespace pondero
