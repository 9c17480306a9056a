/*
 * Locates the asset folder from the running program's own path, keeps the data folder it is given,
 * and joins relative paths to either. The asset root is worked out once, on first use; SetDataRoot
 * must come before DataRoot and DataPath, which throw while the folder is empty.
 */
#include "engine/base/paths.h"

#include "engine/base/error.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path FindAssetRoot() {
  const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path beside = programFolder / "share/pondero";
  // For a program in /opt/demo/bin this tries /opt/demo/bin/share/pondero, then settles for
  // /opt/demo/share/pondero without checking that it exists.
  return fs::exists(beside) ? beside : programFolder.parent_path() / "share/pondero";
}

fs::path& DataFolder() {
  static fs::path folder;
  return folder;
}

}  // namespace

const fs::path& AssetRoot() {
  static const fs::path root = FindAssetRoot();
  return root;
}

fs::path AssetPath(const fs::path& relative) { return AssetRoot() / relative; }

std::string ShortAssetPath(std::string_view path) {
  // The slash keeps a sibling folder whose name merely begins like the root's from matching.
  const std::string prefix = AssetRoot().string() + '/';
  return std::string(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

fs::path ResolvedFolder(const fs::path& folder) {
  // What does not exist yet is kept as written, to be made.
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(folder), error);
  return error ? fs::absolute(folder) : resolved;
}

void SetDataRoot(const fs::path& folder) { DataFolder() = ResolvedFolder(folder); }

const fs::path& DataRoot() {
  if (DataFolder().empty()) throw InvalidOperationError("The data folder has not been set.");
  return DataFolder();
}

fs::path DataPath(const fs::path& relative) { return DataRoot() / relative; }

}  // namespace engine
