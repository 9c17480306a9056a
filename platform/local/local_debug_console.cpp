/*
 * Puts the console's template into the persistent scene and passes debug options on to its panel.
 */
#include "platform/local/local_debug_console.h"

#include "engine/base/app_config.h"
#include "platform/local/debug_panel.h"

namespace platform {
namespace {

struct DebugConsoleSettings {
  static constexpr std::string_view kSection = "debugConsole";
  bool enabled = false;
  JSON_FIELDS(enabled)
};

}  // namespace

// The constructor does not check this setting, so whoever creates the console has to ask here
// first.
bool LocalDebugConsole::IsTurnedOn() { return engine::Config<DebugConsoleSettings>().enabled; }

LocalDebugConsole::LocalDebugConsole()
    : _panel(engine::Template::Load("content/stand_ins/console")
                 .Instantiate(engine::PersistentScene())
                 ->Get<DebugPanel>()) {}

void LocalDebugConsole::AddOptions(DebugOptions options) {
  for (DebugOption& option : options) _panel->AddOption(std::move(option));
}

}  // namespace platform
