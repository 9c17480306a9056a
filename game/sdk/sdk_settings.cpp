/*
 * Fills the settings from the shipped JSON asset, reading it in strict mode into the members
 * listed in JSON_FIELDS.
 */
#include "game/sdk/sdk_settings.h"

#include "engine/base/files.h"
#include "engine/base/paths.h"

namespace pondero {

SdkSettings::SdkSettings() {
  const Json shipped = Json::Parse(ReadFile(AssetPath("content/sdk/settings.json")));
  JsonReader(JsonReader::Mode::Strict).Read(shipped, *this);
}

}  // namespace pondero
