// pondero-pack: turns level folders into the files that a content server offers.

#include <fmt/format.h>

#include "engine/base/files.h"
#include "game/level/download/level_bundle.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using pondero::LevelCatalog;
  if (argc != 3) {
    fmt::print(stderr,
               "usage: pondero-pack LEVELS OUT\n"
               "Writes a catalog, and a bundle for each level folder in LEVELS, into OUT.\n");
    return 2;
  }
  try {
    const auto write = [out = fs::path(argv[2])](const std::string& name, std::string_view bytes) {
      engine::WriteFileAtomically(out / name, bytes, fs::perms(0644));
    };
    pondero::FileSet files = pondero::PackLevels(fs::absolute(argv[1]));
    // The catalog comes last, so that a live server never lists a bundle that it lacks.
    const auto catalog = files.extract(LevelCatalog::kFileName);
    fs::create_directories(argv[2]);
    for (const auto& [name, bytes] : files) write(name, bytes);
    write(catalog.key(), catalog.mapped());
    fmt::print("Wrote {} bundles and their catalog.\n", files.size());
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
  return 0;
}
