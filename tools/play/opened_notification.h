#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace pondero::play {

// The desktop's notifications in a data folder: those planned and those that have shown.
std::vector<engine::Json> NotificationsIn(const std::filesystem::path& dataDir);

// The id of the notification of that campaign, or with "*" of the latest that is due by then.
std::optional<int> OpenedNotificationId(const std::filesystem::path& dataDir,
                                        const std::string& campaign, int64_t utcTicks);

}  // namespace pondero::play
