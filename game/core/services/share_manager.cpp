/*
 * Turns the texts, the link and a chosen platform into a request for the share sheet;
 * CreateAndShare builds it through Create and hands it straight over.
 */
#include "game/core/services/share_manager.h"

#include "engine/base/seam.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace {

// None ends in an empty view, which Create takes to mean no particular app.
std::string_view PackageOf(ShareManager::SharePlatform target) {
  using enum ShareManager::SharePlatform;
  switch (target) {
    case Facebook:
      return "com.facebook.katana";
    case Instagram:
      return "com.instagram.android";
    case Twitter:
      return "com.twitter.android";
    case Tiktok:
      return "com.zhiliaoapp.musically";
    case None:
      break;
  }
  return {};
}

}  // namespace

platform::ShareRequest ShareManager::Create(std::string title, std::string subject,
                                            std::string text, std::string url, SharePlatform target,
                                            std::function<void()> onShared) {
  platform::ShareRequest request{std::move(title), std::move(subject), std::move(text),
                                 std::move(url)};
  // The callback moves into the request's result handler, so it lives as long as the request does.
  // Any result but Shared is dropped, and an empty callback is allowed.
  request.onResult = [onShared = std::move(onShared)](platform::ShareResult result) {
    if (result == platform::ShareResult::Shared && onShared) onShared();
  };
  const std::string_view package = PackageOf(target);
  // The empty name is ruled out before the sheet is asked. When the app is not installed,
  // targetPackage stays unset and the request is still returned.
  if (!package.empty() && Seam<platform::IShareSheet>().IsAppInstalled(package))
    request.targetPackage = package;
  return request;
}

void ShareManager::CreateAndShare(std::string title, std::string subject, std::string text,
                                  std::string url, SharePlatform target,
                                  std::function<void()> onShared) {
  Seam<platform::IShareSheet>().Share(Create(std::move(title), std::move(subject), std::move(text),
                                             std::move(url), target, std::move(onShared)));
}

}  // namespace pondero
