#pragma once

#include "engine/base/global.h"
#include "game/libs/time/ntp_time_provider.h"
#include "platform/services/time_server.h"

namespace pondero {

// Starts network time against a local server. It is trusted from the next frame on.
inline void StartNetworkTime() {
  NtpTimeProvider::Init(platform::LocalTimeServer::kHost,
                        Global<platform::LocalTimeServer>().Port());
}

}  // namespace pondero
