#include "app/wiring/features.h"
#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "game/cinematics/level_cinematic_controller.h"
#include "game/core/boot/boot_steps.h"
#include "platform/services/content_server.h"

namespace pondero {
namespace {

constexpr std::string_view kVideoPath = "pondero/Content/LevelCinematics/Videos";

struct CinematicSettings {
  static constexpr std::string_view kSection = "cinematics";
  // "local" serves `folder` from inside the game; else the content server's http(s) address.
  std::string address = "local";
  // Holds cinematic_manifest.json and Videos/; by default the cinematics made at build time.
  std::string folder;
  double stall = 0;  // Seconds the local server waits before each reply.
  int downloadTimeout = 20;
  size_t maxClipBytes = 32 << 20;  // A larger clip is refused.
  JSON_FIELDS(address, folder, stall, downloadTimeout, maxClipBytes)

  bool IsLocal() const { return platform::IsLocalContent(address); }
  void Validate() const { platform::ValidateContentAddress(address); }
};

// The files of the folder as the content server lays them out. What is not a plain file is left
// out, and so is anything larger than a clip of ours could be.
std::map<std::string, std::string> ServedFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  const std::filesystem::path manifest = folder / "cinematic_manifest.json";
  if (const auto text = TryReadFile(manifest, 1 << 20))
    files.emplace(std::string(LevelCinematicService::MANIFEST_PATH.substr(1)), *text);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "Videos", error)) {
    if (!entry.is_regular_file()) continue;
    if (const auto bytes = TryReadFile(entry.path(), 64 << 20))
      files.emplace(std::string(kVideoPath) + "/" + entry.path().filename().string(), *bytes);
  }
  return files;
}

struct LocalCinematicContent {
  std::unique_ptr<platform::LocalContentServer> server;
};

std::string ContentAddress(const CinematicSettings& settings) {
  if (!settings.IsLocal()) return settings.address;
  auto& local = Global<LocalCinematicContent>();
  if (!local.server) {
    const std::filesystem::path folder =
        settings.folder.empty() ? AssetPath("cinematics") : std::filesystem::path(settings.folder);
    local.server =
        std::make_unique<platform::LocalContentServer>(ServedFiles(folder), settings.stall);
  }
  return local.server->Address();
}

std::shared_ptr<LevelCinematicController> MakeController() {
  const CinematicSettings& settings = Config<CinematicSettings>();
  const std::string base = ContentAddress(settings);
  VideoCacheConfig config{.cdnBaseUrl = base + "/" + std::string(kVideoPath),
                          .cacheFolderName = "Cinematics",
                          .downloadTimeout = settings.downloadTimeout,
                          .maxVideoBytes = settings.maxClipBytes};
  return std::make_shared<LevelCinematicController>(std::make_shared<LevelCinematicService>(
      std::move(config), base + std::string(LevelCinematicService::MANIFEST_PATH)));
}

struct Cinematics {
  std::shared_ptr<LevelCinematicController> controller;
};

LevelCinematicController& Controller() {
  auto& cinematics = Global<Cinematics>();
  if (!cinematics.controller) cinematics.controller = MakeController();
  return *cinematics.controller;
}

class LevelCinematics final : public ILevelCinematics {
 public:
  bool IsCinematicCached(const std::string& levelId, CinematicType type) override {
    return Controller().IsCinematicCached(levelId, type);
  }
  Task<bool> PrepareCinematicAsync(std::string levelId, CinematicType type) override {
    return Controller().PrepareCinematicAsync(std::move(levelId), type);
  }
  Task<bool> PlayPreparedCinematicAsync() override {
    return Controller().PlayPreparedCinematicAsync();
  }
  void SetCinematicDisplay(const Ref<Object>& display) override {
    Controller().SetCinematicDisplay(display);
  }
  void SkipCurrentCinematic() override { Controller().SkipCurrentCinematic(); }
  bool IsCinematicPlaying() override { return Controller().IsCinematicPlaying(); }
};

}  // namespace

void WireCinematics() {
  Wire<ILevelCinematics, LevelCinematics>();
  // Not waited for: a level that starts before the cache is filled has no cinematic.
  Global<BootSteps>().startCinematics = [] {
    if (!Controller().IsInitialized) Controller().InitializeAsync();
  };
}

}  // namespace pondero
