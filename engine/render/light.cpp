#include "engine/render/light.h"

namespace engine {

REGISTER_COMPONENT(Light2D);

}  // namespace engine
