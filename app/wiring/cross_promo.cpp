#include "app/wiring/features.h"
#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/localization/localization.h"
#include "game/extras/crosspromo/cross_promo_controller.h"
#include "game/extras/crosspromo/static_cross_promo.h"
#include "platform/services/content_server.h"

namespace pondero {
namespace {

struct CrossPromoSettings {
  static constexpr std::string_view kSection = "crossPromo";
  // "local" serves `folder` from inside the game; else the content server's http(s) address.
  std::string address = "local";
  // Holds cross/android/ with the lists and cross/video/ with the clips.
  std::string folder;
  std::string list = "pondero";
  size_t maxClipBytes = 32 << 20;
  // The games of the five tiles that in-game ad spots show in place of an ad, in order.
  struct Tile {
    std::string name, link;
    JSON_FIELDS(name, link)
  };
  List<Tile> tiles;
  JSON_FIELDS(address, folder, list, maxClipBytes, tiles)

  bool IsLocal() const { return platform::IsLocalContent(address); }
  void Validate() const { platform::ValidateContentAddress(address); }
};

// Every plain file under the folder, by its path there.
std::map<std::string, std::string> ServedFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    if (const auto bytes = TryReadFile(entry.path(), 64 << 20))
      files.emplace(std::filesystem::relative(entry.path(), folder).generic_string(), *bytes);
  }
  return files;
}

struct CrossPromo {
  std::unique_ptr<platform::LocalContentServer> server;
  std::unique_ptr<CrossPromoController> controller;
};

void StartCrossPromo() {
  CrossPromo& promo = Global<CrossPromo>();
  if (promo.controller) return;
  const CrossPromoSettings& settings = Config<CrossPromoSettings>();
  std::string base = settings.address;
  if (settings.IsLocal()) {
    const std::filesystem::path folder = settings.folder.empty()
                                             ? AssetPath("content/crosspromo")
                                             : std::filesystem::path(settings.folder);
    promo.server = std::make_unique<platform::LocalContentServer>(ServedFiles(folder));
    base = promo.server->Address();
  }
  promo.controller = std::make_unique<CrossPromoController>(
      base, settings.list, Localization::SelectedLocale().code, settings.maxClipBytes);
  promo.controller->Init();
}

}  // namespace

void WireCrossPromo() {
  List<StaticCrossPromo::Game> tiles;
  for (const CrossPromoSettings::Tile& tile : Config<CrossPromoSettings>().tiles)
    tiles.push_back({.name = tile.name, .link = tile.link});
  StaticCrossPromo::SetGames(std::move(tiles));
  // Once a process, as the list is read once an app start.
  BootSteps& steps = Global<BootSteps>();
  steps.initCrossPromo = StartCrossPromo;
}

}  // namespace pondero
