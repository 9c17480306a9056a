#include "app/wiring/features.h"
#include "engine/scene/scene.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/ui/ui_manager.h"
#include "game/screens/home/home_layout.h"

namespace pondero {
namespace {

// The entry joins the home screen's left column before the screen is first shown, once.
Task<> AddAsync(std::string name, std::string templatePath) {
  const Ref<HomeLayout> home = co_await UIManager::GetUIAsync<HomeLayout>();
  const Ref<Object> column = home->GetObject()->Find("leftEntries");
  if (!column || column->Find(name)) co_return;
  Template::Load(templatePath).Instantiate(column)->SetName(name);
}

}  // namespace

void AddHomeEntry(std::string name, std::string templatePath) {
  BootSteps& boot = Global<BootSteps>();
  boot.loadHomeLayout = [load = boot.loadHomeLayout, name = std::move(name),
                         templatePath = std::move(templatePath)]() -> Task<> {
    co_await load();
    co_await AddAsync(name, templatePath);
  };
}

}  // namespace pondero
