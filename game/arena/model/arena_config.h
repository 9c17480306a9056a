#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/guid.h"
#include "game/arena/model/arena_rules.h"

namespace pondero {

// The arena's remote values, read afresh at every use. Immutable.
struct ZibboArenaConfig {
  static constexpr bool DEFAULT_ENABLED = false;
  static constexpr bool DEFAULT_NOTIFICATION_ENABLED = true;
  static constexpr bool DEFAULT_AUTO_OPEN_ON_STEP = false;
  static constexpr int DEFAULT_UNLOCK_LEVEL = 11;
  static constexpr int DEFAULT_ENTRY_CLOSE_MINUTES = 15;
  static constexpr int DEFAULT_ENTRY_BONUS_MINUTES = 20;
  static constexpr int DEFAULT_BASE_SCORE = 1;

  bool Enabled = DEFAULT_ENABLED;
  Guid TournamentId, TestTournamentId;
  int EntryVisibilityStartLevel = DEFAULT_UNLOCK_LEVEL;
  int UnlockLevel = DEFAULT_UNLOCK_LEVEL;
  int EntryCloseMinutesBeforeEnd = DEFAULT_ENTRY_CLOSE_MINUTES;
  bool NotificationEnabled = DEFAULT_NOTIFICATION_ENABLED;
  bool AutoOpenOnStep = DEFAULT_AUTO_OPEN_ON_STEP;
  ZibboArenaRulesPtr Rules = CreateDefaultRules();

  static std::shared_ptr<const ZibboArenaConfig> CreateDefault();
  static ZibboArenaRulesPtr CreateDefaultRules();
  // Every consumer picks its tournament here; the game is a release build.
  Guid TournamentIdFor(bool isTestBuild) const {
    return isTestBuild ? TestTournamentId : TournamentId;
  }
  std::shared_ptr<const ZibboArenaConfig> With(std::optional<bool> enabled,
                                               std::optional<int> unlockLevel,
                                               std::optional<int> visibilityLevel,
                                               std::optional<Guid> testTournamentId) const;
};
using ZibboArenaConfigPtr = std::shared_ptr<const ZibboArenaConfig>;

// Reads the remote document member by member: what is missing or wrong takes its default, with a
// warning, and the rest is kept. Never throws.
namespace ZibboArenaConfigParser {
inline constexpr auto LOG_PREFIX = "ZibboArenaConfigParser:";
ZibboArenaConfigPtr Parse(const std::optional<std::string>& json);
}  // namespace ZibboArenaConfigParser

class IZibboArenaConfigProvider {
 public:
  virtual ~IZibboArenaConfigProvider() = default;
  virtual ZibboArenaConfigPtr Current() = 0;
};

// Parses the remote value again only when its text has changed.
class FrcZibboArenaConfigProvider final : public IZibboArenaConfigProvider {
 public:
  FrcZibboArenaConfigProvider();
  explicit FrcZibboArenaConfigProvider(std::function<std::optional<std::string>()> source);
  ZibboArenaConfigPtr Current() override;

 private:
  std::function<std::optional<std::string>()> _source;
  bool _hasParsed = false;
  std::optional<std::string> _lastText;
  ZibboArenaConfigPtr _last;
};

class StaticZibboArenaConfigProvider final : public IZibboArenaConfigProvider {
 public:
  explicit StaticZibboArenaConfigProvider(ZibboArenaConfigPtr config) { Set(std::move(config)); }
  void Set(ZibboArenaConfigPtr config) {
    Config = config ? std::move(config) : ZibboArenaConfig::CreateDefault();
  }
  ZibboArenaConfigPtr Current() override { return Config; }
  ZibboArenaConfigPtr Config;
};

namespace ZibboArenaConfigProviderFactory {
std::shared_ptr<IZibboArenaConfigProvider> Create();
}

// Whether this run has fetched remote values: those left from an earlier run never open the arena.
class IZibboArenaRemoteConfigReadiness {
 public:
  virtual ~IZibboArenaRemoteConfigReadiness() = default;
  virtual bool IsInitialized() = 0;
};

class FirebaseZibboArenaRemoteConfigReadiness final : public IZibboArenaRemoteConfigReadiness {
 public:
  explicit FirebaseZibboArenaRemoteConfigReadiness(
      std::function<std::optional<bool>()> override = {})
      : _override(std::move(override)) {}
  bool IsInitialized() override;

 private:
  std::function<std::optional<bool>()> _override;
};

class StaticZibboArenaRemoteConfigReadiness final : public IZibboArenaRemoteConfigReadiness {
 public:
  explicit StaticZibboArenaRemoteConfigReadiness(bool initialized) : Initialized(initialized) {}
  bool IsInitialized() override { return Initialized; }
  bool Initialized;
};

}  // namespace pondero
