#include "app/wiring/features.h"
#include "game/arena/flow/level_bridge.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/core/boot/boot_steps.h"
#include "game/libs/tasks/persistent_component.h"

namespace pondero {

// The arena's runtime starts with the game's services. Its profile gate and its notifications
// are seams that the cloud and notification features answer; until they do, every profile counts
// as complete and no notification is scheduled.
void WireArena() { Global<BootSteps>().initArena = &ZibboArenaRuntime::Initialize; }

// Before the game scene's boot settles a fail flow left open, so that the arena's abandon handler
// hears of it.
void StartArenaBridge() { Persistent<ZibboArenaLevelResultBridge>("ZibboArenaLevelResultBridge"); }

}  // namespace pondero
