#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "game/libs/prelude.h"

// What a pipeline that builds the game and publishes its content reads. The game itself does not.
namespace pondero {

struct AddressablesVersionStore {
  int version = 1;
  JSON_FIELDS(version)
};

enum class AddressablesProfile { Development, Test, Production };
ENUM_NAMES(AddressablesProfile, Development, Test, Production)

struct BuildSystemSettings {
  static constexpr auto DEFAULT_TEST_MODE_DEFINE = "TEST_MODE";

  // Present in test builds, and absent from release builds.
  std::string testModeDefine = DEFAULT_TEST_MODE_DEFINE;
  std::vector<std::string> developmentOnlyDefines;
  // The content's version number is appended directly: "https://example.com/Content/v".
  std::string remoteLoadRoot;
  JSON_FIELDS(testModeDefine, developmentOnlyDefines, remoteLoadRoot)

  // Blanks around a value do not count.
  static bool IsValidDefine(std::string_view text);
  static bool IsValidRemoteLoadRoot(std::string_view text);
  std::string EffectiveTestModeDefine() const;
  std::optional<std::string> EffectiveRemoteLoadRoot() const;
};

struct TarvoBuildPaths {
  static constexpr auto BUILD_PATH_BASE = "ServerData/v";

  static std::string Compose(int version, std::string_view profile, std::string_view buildTarget,
                             std::string_view pathBase);
};

}  // namespace pondero
