/*
 * Checks the game's content without playing it and turns what it finds into an exit status.
 * Checker::Run first has Read go through every file to note which describe objects and which are
 * fragments, then has LoadObjects load the wanted object files that are left and judge their
 * stages against the HUD. Sounds, characters and texts follow. Findings and logged faults alike
 * pass through Report, which drops those outside the given paths and gathers the rest in one set.
 */
#include "tools/play/content_check.h"

#include <map>
#include <set>

#include "app/app.h"
#include "engine/animation/wardrobe.h"
#include "engine/assets/picture.h"
#include "engine/audio/sound_bank.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/scene/expansion.h"
#include "engine/scene/scene.h"
#include "game/core/localization/localization.h"
#include "game/core/localization/text_check.h"
#include "game/level/level_controller.h"
#include "tools/play/card_check.h"
#include "tools/play/corner_check.h"
#include "tools/play/fault_log.h"
#include "tools/play/hint_check.h"
#include "tools/play/question_check.h"
#include "tools/play/touch_check.h"

namespace pondero::play {
namespace {

namespace fs = std::filesystem;

// Relative to the asset folder, in order.
std::set<std::string> ContentFiles() {
  // The error code makes a missing folder count as empty instead of throwing.
  std::set<std::string> files;
  for (const char* folder : {"content", "levels"}) {
    std::error_code absent;
    for (const auto& entry : fs::recursive_directory_iterator(AssetPath(folder), absent))
      files.insert(ShortAssetPath(entry.path().string()));
  }
  return files;
}

// Tells a scene or template from a table of data by its children or its components.
bool DescribesObject(const DataNode& root) {
  return root.IsMapping() && std::ranges::any_of(root.Entries(), [](const DataNode::Entry& entry) {
           return entry.key.starts_with('/') || entry.key == "use" ||
                  ComponentType::Find(entry.key);
         });
}

// Where the HUD's pieces and its phone button lie over the stages, and which stages may still
// show something under the button.
struct Hud {
  Box corner;
  std::vector<HudPiece> pieces;
  CornerList known;
};

// What a file beside a level's scene lets pass, as the level was meant to be: under `key`, a list
// of paths such as Stage1/street/item, each with all beneath it. card_edge.yaml's `mayCut` lets the
// card's edge cut them, touch_areas.yaml's `mayMiss` lets their touch areas miss their drawings. A
// path that nothing needed is a fault, so that the list keeps to what is so.
class Allowed {
 public:
  // `unused` is a format pattern whose {} takes the path. With no such file beside the scene the
  // list stays empty: Covers lets nothing pass and AddUnused adds nothing.
  Allowed(const fs::path& sceneFile, std::string_view name, std::string key, std::string unused)
      : _file(sceneFile.parent_path() / name), _unused(std::move(unused)) {
    if (!fs::exists(AssetPath(_file.string()))) return;
    const DataNode root = LoadYaml(AssetPath(_file.string()));
    root.AllowKeys({key});
    for (const DataNode& path : root[key].Items()) _paths.emplace(path.AsString(), false);
  }

  // Stage1/street covers Stage1/street/item but not Stage1/streetlamp, thanks to the added slash.
  // Only the first match in the map's order is marked as used: with Stage1/street/item listed as
  // well, that longer entry stays unused and is reported.
  bool Covers(const std::string& path) {
    for (auto& [allowed, used] : _paths) {
      if (path == allowed || path.starts_with(allowed + "/")) return used = true;
    }
    return false;
  }

  void AddUnused(std::vector<std::string>& faults) const {
    for (const auto& [path, used] : _paths) {
      if (!used)
        faults.push_back(
            fmt::format("{}: {}", _file.string(), fmt::format(fmt::runtime(_unused), path)));
    }
  }

 private:
  fs::path _file;
  std::string _unused;
  std::map<std::string, bool> _paths;
};

// Returns what each stage of a level shows under the phone button, or has cut by its card's edge,
// and the touch areas that miss their drawings.
std::vector<std::string> LoadObjects(const fs::path& file, Hud& hud) {
  // A file whose root has no LevelController has no stages: loading it is then the whole check.
  const Ref<Object> root = LoadSceneHidden(file);
  const Ref<LevelController> level = root->Get<LevelController>();
  const int stageCount = level ? level->StageCount() : 0;
  std::vector<std::string> inCorner;
  Allowed mayCut(file, "card_edge.yaml", "mayCut", "the card's edge cuts nothing of {}");
  Allowed mayMiss(file, "touch_areas.yaml", "mayMiss",
                  "the touch area of {} misses nothing of its drawing");
  for (int stageNo = 1; stageNo <= stageCount; ++stageNo) {
    const Ref<Object> stage = level->stages[stageNo - 1]->GetObject();
    const std::string name = file.parent_path().filename().string() + "/" + stage->Name();
    // Judge is called even for a stage with nothing in the corner, as it marks the stage as judged
    // and reports one that is listed needlessly.
    for (std::string& thing : hud.known.Judge(name, ThingsInCorner(stage, hud.corner)))
      inCorner.push_back(fmt::format("{}: {}", file.string(), thing));
    for (const auto& [path, fault] : ThingsOffCard(stage, hud.pieces)) {
      if (!mayCut.Covers(path)) inCorner.push_back(fmt::format("{}: {}", file.string(), fault));
    }
    for (const auto& [path, fault] : TouchAreasAmiss(stage)) {
      if (!mayMiss.Covers(path)) inCorner.push_back(fmt::format("{}: {}", file.string(), fault));
    }
  }
  DestroyNow(root);
  // A template in a level's folder finds the same two lists as its scene.yaml but has no stages to
  // use them, so each entry would look unused.
  if (stageCount > 0) {
    mayCut.AddUnused(inCorner);
    mayMiss.AddUnused(inCorner);
  }

  const auto levelIDNo = ParseInt(file.parent_path().filename().string());
  const StringTable& texts = Localization::Table(TableNames::MAIN_LEVELS_STRING_TABLE, "en");
  for (int stageNo = 1; levelIDNo && stageNo <= stageCount; ++stageNo) {
    // Only the English table and the first hint are asked for, and the first stage that lacks
    // either ends the check of this file. A folder whose name is no number is passed over.
    if (!texts.HasText(LevelTextKeys::Question(*levelIDNo, stageNo)) ||
        !texts.HasText(LevelTextKeys::Hint(*levelIDNo, stageNo, 1))) {
      throw ContentError((file.parent_path() / "text.en.yaml").string(), 1,
                         fmt::format("stage{} needs a question and a hint", stageNo));
    }
  }
  return inCorner;
}

class Checker {
 public:
  explicit Checker(std::vector<std::string> paths) : _paths(std::move(paths)) {}

  int Run() {
    const std::set<std::string> files = ContentFiles();
    // Files are read whatever the paths given, since a `use` in any of them can make a wanted file
    // a fragment, even one that comes earlier in the order.
    for (const std::string& file : files) Attempt(file, [&] { Read(file); });
    Hud hud;
    // The new value is built whole before it is assigned, so a throw from any of the three leaves
    // hud with no pieces and no listed stages.
    Attempt("content/screens", [&] { hud = {PhoneCorner(), HudPieces(), CornerList::Load()}; });
    std::vector<std::string> levels;
    for (const std::string& file : _objectFiles) {
      if (_fragments.contains(file) || !IsWanted(file)) continue;
      // levels/045/scene.yaml gives 045, the part before the slash in a listed 045/Stage5. Levels
      // outside the paths are left out, so that Unjudged does not complain of stages that this run
      // never loaded.
      if (file.ends_with("/scene.yaml"))
        levels.push_back(fs::path(file).parent_path().filename().string());
      Attempt(file, [&] {
        for (const std::string& fault : LoadObjects(file, hud)) Report(file, fault);
      });
    }
    for (const std::string& fault : hud.known.Unjudged(levels)) Report("", fault);
    if (_paths.empty()) {
      Attempt("content/screens", [&] {
        for (const std::string& fault : CrowdedQuestions()) Report("", fault);
        for (const std::string& fault : CrowdedHints()) Report("", fault);
      });
    }
    // Building each one is the check; the object itself is dropped at once.
    Attempt("content/sounds", [] { SoundBank(); });
    Attempt("content/characters", [] { Wardrobe(); });
    Attempt("", [&] {
      for (const std::string& fault : FindUnmatchedTexts()) Report("", fault);
      for (const std::string& fault : FindBackwardSums()) Report("", fault);
    });

    for (const std::string& fault : _faults) fmt::print(stderr, "{}\n", fault);
    fmt::print("{} faults in the content\n", _faults.size());
    return _faults.empty() ? 0 : 1;
  }

 private:
  void Read(const std::string& file) {
    if (file.ends_with(".yaml")) {
      const DataNode root = LoadYaml(file);
      if (!DescribesObject(root) && !file.ends_with("/scene.yaml")) return;
      _objectFiles.push_back(file);
      NoteFragments(root, file);
    } else if (file.ends_with(".svg") && IsWanted(file)) {
      Picture::LoadSheet(AssetPath(file));
    } else if (file.ends_with(".json")) {
      Json::Parse(ReadFile(AssetPath(file)));
    }
  }

  // A file that others `use`, or that has blanks to be filled, is checked where it is used.
  void NoteFragments(const DataNode& node, const std::string& file) {
    // A scalar that starts with $ marks the file that holds it, while a `use` marks the file that
    // it names.
    if (node.IsScalar() && node.AsString().starts_with('$')) _fragments.insert(file);
    if (node.IsSequence()) {
      for (const DataNode& item : node.Items()) NoteFragments(item, file);
    }
    if (!node.IsMapping()) return;
    for (const auto& [key, value] : node.Entries()) {
      // Normalized, as _fragments is compared letter by letter with the names from ContentFiles:
      // a/../b.yaml has to become b.yaml.
      if (key == "use" && value.IsScalar())
        _fragments.insert(ShortAssetPath(TemplateFile(value).lexically_normal().string()));
      NoteFragments(value, file);
    }
  }

  void Attempt(const std::string& file, const std::function<void()>& check) {
    Guarded(check);
    for (const std::string& fault : _log.TakeFaults()) Report(file, fault);
  }

  // A fault in a shared template that arises as levels/012/scene.yaml loads gets "(from
  // levels/012/scene.yaml)" added, and so still passes for the path levels/012. The path may stand
  // anywhere in the text, unlike in IsWanted, which wants it at the start.
  void Report(const std::string& file, const std::string& fault) {
    const std::string text =
        Contains(fault, file) ? fault : fmt::format("{} (from {})", fault, file);
    const bool wanted = _paths.empty() || std::ranges::any_of(_paths, [&](const std::string& path) {
                          return Contains(text, path);
                        });
    if (wanted) _faults.insert(text);
  }

  bool IsWanted(const std::string& file) const {
    return _paths.empty() || std::ranges::any_of(_paths, [&](const std::string& path) {
             return file.starts_with(path);
           });
  }

  std::vector<std::string> _paths;
  std::vector<std::string> _objectFiles;
  std::set<std::string> _fragments;
  std::set<std::string> _faults;
  FaultLog _log;
};

}  // namespace

int CheckContent(const LaunchOptions& options, const std::vector<std::string>& paths) {
  const App app(options);
  // Without this a mistyped path would match no file, filter out the faults and end in status 0.
  for (const std::string& path : paths) {
    if (!fs::exists(AssetPath(path))) throw UsageError("there is no content at " + path);
  }
  Log::SetThreshold(LogLevel::Exception);
  Log::SetConsoleThreshold(LogLevel::Off);
  return Checker(paths).Run();
}

}  // namespace pondero::play
