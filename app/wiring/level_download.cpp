/*
 * Adds levels from a content server to the main levels. WireLevelDownload subscribes ListLevels
 * and connects; each catalog change then builds the scene set anew and hands it to the level
 * supplier. The settings choose between no download, a server inside the game and a remote one.
 */
#include "app/wiring/features.h"
#include "engine/base/app_config.h"
#include "engine/base/log.h"
#include "game/level/download/remote_content.h"
#include "game/level/level_manager.h"
#include "game/level/progress/main_level_supplier.h"
#include "platform/services/content_server.h"

namespace pondero {
namespace {

constexpr auto kInstalledLevels = "levels";

struct ContentSettings {
  static constexpr std::string_view kSection = "content";
  // Empty turns downloading off, and "local" picks the game's own server.
  std::string address;
  JSON_FIELDS(address)

  bool IsLocal() const { return address == "local"; }
  void Validate() const {
    if (address.empty() || IsLocal()) return;
    if (!address.starts_with("http://") && !address.starts_with("https://"))
      throw JsonError("address: expected \"local\", or an http:// or https:// address");
  }
};

struct LocalContent {
  platform::LocalContentServer server{PackLevels(kInstalledLevels)};
};

// An installed level is not downloaded, unless the local server is there to try just that.
void ListLevels() {
  LevelSceneSet scenes;
  // With a remote address the set starts with the installed levels and the catalog adds to it.
  // With "local" it starts empty, so it holds just what the catalog adds.
  if (!Config<ContentSettings>().IsLocal()) scenes = LevelSceneSet::InFolder(kInstalledLevels);
  Global<RemoteContent>().AddLevelsTo(scenes);
  LevelManager::GetMainLevelSupplier().SceneSet() = std::move(scenes);
}

}  // namespace

void WireLevelDownload() {
  const ContentSettings& settings = Config<ContentSettings>();
  if (settings.address.empty()) return;
  Guarded([&] {
    RemoteContent& content = Global<RemoteContent>();
    // Subscribed before connecting, so that a catalog arriving early is not missed.
    content.onCatalogChanged.Subscribe(ListLevels);
    content.ConnectAsync(settings.IsLocal() ? Global<LocalContent>().server.Address()
                                            : settings.address);
  });
}

}  // namespace pondero
