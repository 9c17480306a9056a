#pragma once

#include <functional>
#include <string>

#include "platform/share_sheet.h"

namespace pondero {

// Opens the share sheet, straight in one app if that is asked for and installed.
class ShareManager {
 public:
  enum class SharePlatform { None = 0, Facebook = 1, Instagram = 2, Twitter = 3, Tiktok = 4 };

  // `onShared` runs only if the player really shared.
  static platform::ShareRequest Create(std::string title, std::string subject, std::string text,
                                       std::string url, SharePlatform target = SharePlatform::None,
                                       std::function<void()> onShared = {});
  static void CreateAndShare(std::string title, std::string subject, std::string text,
                             std::string url, SharePlatform target = SharePlatform::None,
                             std::function<void()> onShared = {});
};

}  // namespace pondero
