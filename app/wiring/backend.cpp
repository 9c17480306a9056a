#include "app/wiring/features.h"
#include "engine/base/app_config.h"
#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "game/backend/rest/addresses.h"
#include "game/backend/rest/request_language.h"
#include "game/core/localization/localization_helper.h"
#include "platform/services/backend/local_backend.h"
#include "platform/services/store_folder.h"

namespace pondero {
namespace {

// Tokens last a year, and their renewals ten; tests shorten both.
struct LocalBackendSettings {
  static constexpr std::string_view kSection = "localBackend";
  int64_t accessTokenSeconds = platform::services::TokenLives().accessSeconds;
  int64_t refreshTokenSeconds = platform::services::TokenLives().refreshSeconds;
  JSON_FIELDS(accessTokenSeconds, refreshTokenSeconds)
  void Validate() const {
    if (accessTokenSeconds < 1 || refreshTokenSeconds < 1)
      throw JsonError("token lives are whole seconds above 0");
  }
};

// The store used to lie among the device's files; it moves to the services' folder once.
std::filesystem::path StoreFile() {
  const std::filesystem::path file = platform::services::StorePath("backend.db");
  const std::filesystem::path old = engine::DataPath("backend.db");
  std::error_code ignored;
  if (!std::filesystem::exists(file) && std::filesystem::exists(old)) {
    std::filesystem::rename(old, file, ignored);
  }
  return file;
}

// Starts when its address is first asked for, and so never if the settings name another.
class BackendInProcess : public backend::ILocalBackend {
 public:
  std::string Address() override {
    if (!_backend) {
      const LocalBackendSettings settings = engine::Config<LocalBackendSettings>();
      _backend.emplace(StoreFile(), platform::services::TokenLives{settings.accessTokenSeconds,
                                                                   settings.refreshTokenSeconds});
    }
    return _backend->Address();
  }

 private:
  std::optional<platform::services::LocalBackend> _backend;
};

// The services answer in the player's language where they write words of their own, as the
// simulated players' names.
class GameLanguage : public backend::IRequestLanguage {
 public:
  std::string Code() override { return LocalizationHelper::SavedLanguageCode(); }
};

}  // namespace

void WireBackend() {
  engine::Wire<backend::ILocalBackend, BackendInProcess>();
  engine::Wire<backend::IRequestLanguage, GameLanguage>();
}

}  // namespace pondero
