/*
 * Finds the loaded libLLVM objects and gives back their read-only pages.
 */
#include "engine/render/shader_compiler_pages.h"

#include "engine/base/loaded_objects.h"

namespace engine {

void GiveBackShaderCompilerPages() { GiveBackReadOnlyPages(LoadedObjects("libLLVM")); }

}  // namespace engine
