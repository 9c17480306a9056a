#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A program or library loaded in this process, by its file and the address that it is loaded at.
using LoadedObject = std::pair<std::string, uintptr_t>;

// What is loaded now; with `fileNamePrefix`, only the objects whose file's name starts with it.
std::set<LoadedObject> LoadedObjects(std::string_view fileNamePrefix = {});

// Unmaps from this process the pages of the objects' code and constant data, which are the files'
// own, never written: they stay in the system's cache of files, and those that run again come
// back from there as they are. Pages that the loader wrote to, and objects no longer loaded, are
// left alone. Safe while other threads run the same code: they fault the pages back in. Does
// nothing while the run shuts down.
void GiveBackReadOnlyPages(const std::set<LoadedObject>& objects);

}  // namespace engine
