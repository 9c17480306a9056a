/*
 * Draws the renderers on and beneath its object in ascending order, tinted by the look, and keeps
 * them forced off.
 */
#include "engine/ui/embedded.h"

#include "engine/base/scope_exit.h"
#include "engine/render/renderer.h"

namespace engine {

REGISTER_COMPONENT(Embedded);

void Embedded::Draw(DrawList& list, const Look& look) {
  List<Ref<Renderer>> renderers = GetAllInChildren<Renderer>();
  std::ranges::stable_sort(renderers, {}, [](const Ref<Renderer>& r) { return r->order; });
  for (const Ref<Renderer>& renderer : renderers) {
    if (!renderer->IsEnabled()) continue;
    const Color own = std::exchange(renderer->color, renderer->color * look.tint);
    // Puts the colour back even if Draw throws; otherwise the tint would multiply in again each
    // frame.
    const ScopeExit restore([&] { renderer->color = own; });
    renderer->Draw(list);
  }
}

void Embedded::TakeOver() {
  for (const Ref<Renderer>& renderer : GetAllInChildren<Renderer>(Inactive::Include))
    renderer->forcedOff = true;
}

}  // namespace engine
