#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataNode;

// A recipe as the build cooked it.
struct AudioClip {
  std::filesystem::path file;
  float seconds = 0;
};

// The sounds and playlists of content/sounds and of the levels' own sounds.yaml files.
class SoundBank {
 public:
  struct Entry {
    AudioClip clip;
    std::string bus;
    float volume = 1;
    bool loop = false;
  };
  struct Playlist {
    std::vector<AudioClip> clips;
    float volume = 1;
  };

  SoundBank();

  // Adds sounds given as `bus: {name: recipe}`. Throws ContentError.
  void AddSounds(const DataNode& buses);

  // Null for an unknown name.
  const Entry* FindSound(std::string_view name) const;
  const Playlist* FindPlaylist(std::string_view name) const;
  const std::vector<std::string>& Buses() const { return _buses; }

 private:
  void AddPlaylists(const DataNode& playlists);

  std::map<std::string, Entry, std::less<>> _sounds;
  std::map<std::string, Playlist, std::less<>> _playlists;
  std::vector<std::string> _buses;
};

}  // namespace engine
