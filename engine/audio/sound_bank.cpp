/*
 * Builds the tables of sounds, buses and playlists from YAML, taking the length of each clip from
 * the header of its WAV file, so no audio is decoded. The constructor reads the shared sounds
 * first, then the playlists, then each level's sounds, and all sounds share one set of names.
 * Faults are reported through the node that holds them, which gives the message its file and line.
 */
#include "engine/audio/sound_bank.h"

#include <fmt/format.h>

#include "engine/base/data_node.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"

namespace engine {
namespace {

// The build writes plain WAV files, whose header is always laid out alike.
constexpr size_t kWavHeaderSize = 44;
constexpr size_t kByteRateOffset = 28;
constexpr size_t kDataSizeOffset = 40;

AudioClip ReadClip(const DataNode& recipe) {
  AudioClip clip{AssetPath("sounds") / (recipe.AsString() + ".wav")};
  // Never a pipe in a sound's place; a missing one is told below, as a sound never made.
  std::string header =
      FileExists(clip.file) ? ReadContentFileStart(clip.file, kWavHeaderSize) : std::string();
  // Zeros fill up a missing or short file, so the reads below stay in range, and a missing one
  // shows a byte rate of 0.
  header.resize(kWavHeaderSize, '\0');
  // Takes four bytes, lowest first, as WAV stores them: 44 AC 00 00 gives 0xAC44, which is 44100.
  const auto number = [&](size_t offset) {
    uint32_t value = 0;
    for (size_t byte = 4; byte-- > 0;) value = value << 8 | uint8_t(header[offset + byte]);
    return float(value);
  };
  if (number(kByteRateOffset) == 0) {
    recipe.Fail(fmt::format("no sound has been made from a recipe '{}'", recipe.AsString()));
  }
  // Bytes of samples over bytes per second: 176400 / 88200 is 2 seconds. The check above keeps the
  // divisor from being 0.
  clip.seconds = number(kDataSizeOffset) / number(kByteRateOffset);
  return clip;
}

SoundBank::Entry ReadEntry(const DataNode& node, const std::string& bus) {
  // A bare recipe name is the short form, with volume 1 and no loop.
  if (!node.IsMapping()) return {ReadClip(node), bus};
  node.AllowKeys({"recipe", "volume", "loop"});
  SoundBank::Entry entry{ReadClip(node["recipe"]), bus};
  if (node["volume"]) entry.volume = node["volume"].AsFloat();
  if (node["loop"]) entry.loop = node["loop"].AsBool();
  return entry;
}

}  // namespace

SoundBank::SoundBank() {
  AddSounds(LoadYaml("content/sounds/sounds.yaml"));
  AddPlaylists(LoadYaml("content/sounds/playlists.yaml"));
  // With an error code to fill, a levels folder that cannot be opened gives an empty range instead
  // of an exception.
  std::error_code noLevels;
  for (const auto& level : std::filesystem::directory_iterator(AssetPath("levels"), noLevels)) {
    const auto file = level.path() / "sounds.yaml";
    if (std::filesystem::exists(file)) AddSounds(LoadYaml(file));
  }
}

void SoundBank::AddSounds(const DataNode& buses) {
  for (const auto& [bus, sounds] : buses.Entries()) {
    // Buses keep the order in which they are first met, and one named in several files is listed
    // once.
    if (std::ranges::find(_buses, bus) == _buses.end()) _buses.push_back(bus);
    for (const auto& [name, node] : sounds.Entries()) {
      // emplace never replaces, so a name used twice is an error even on different buses.
      if (!_sounds.emplace(name, ReadEntry(node, bus)).second) {
        node.Fail(fmt::format("there is a sound '{}' already", name));
      }
    }
  }
}

void SoundBank::AddPlaylists(const DataNode& playlists) {
  for (const auto& [name, node] : playlists.Entries()) {
    node.AllowKeys({"clips", "volume"});
    Playlist& playlist = _playlists[name];
    for (const DataNode& recipe : node["clips"].Items()) playlist.clips.push_back(ReadClip(recipe));
    if (playlist.clips.empty()) node.Fail("a playlist needs a clip");
    if (node["volume"]) playlist.volume = node["volume"].AsFloat();
  }
}

// The pointer leads into the map, whose entries stay in place when others are added.
const SoundBank::Entry* SoundBank::FindSound(std::string_view name) const {
  const auto found = _sounds.find(name);
  return found == _sounds.end() ? nullptr : &found->second;
}

const SoundBank::Playlist* SoundBank::FindPlaylist(std::string_view name) const {
  const auto found = _playlists.find(name);
  return found == _playlists.end() ? nullptr : &found->second;
}

}  // namespace engine
