/*
 * Gives the demo scenes their common tools: it starts the countdown manager on storage in the
 * settings, makes countdowns from a length in minutes, and turns named actions into buttons. A
 * scene calls StartManager first, because Create works through that same static manager.
 */
#include "game/libs/countdown/demo/countdown_demo.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/libs/countdown/storage/player_prefs_countdown_storage.h"
#include "game/libs/countdown/time_provider.h"

namespace pondero {

void CountdownDemo::StartManager(const std::string& keyPrefix) {
  TarvoCountdownManager::InitAsync(std::make_shared<PlayerPrefsCountdownStorage>(keyPrefix),
                                   std::make_shared<TarvoTimeProvider>());
}

CountdownPtr CountdownDemo::Create(const std::string& id, const std::string& category,
                                   double minutes, CountdownOptions options) {
  // Fractions of a minute are allowed: 1.5 gives 90 seconds.
  return TarvoCountdownManager::CreateCountdown(id, category, TimeSpan::FromMinutes(minutes),
                                                options);
}

void CountdownDemo::AddControl(const std::string& name, std::function<void()> action) {
  const Ref<Object> control = Template::Load("content/demos/control").Instantiate(controls);
  control->SetName(name);
  control->GetInChildren<Label>()->SetText(name);
  On(control->Get<Button>()->onClick, std::move(action));
}

}  // namespace pondero
