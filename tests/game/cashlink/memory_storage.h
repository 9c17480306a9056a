/*
 * Keeps text and numbers in two separate maps that a test can read or plant directly. A getter
 * gives the caller's fallback for a missing key and adds nothing, while HasKey and DeleteKey cover
 * both maps, since one key may be in either.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/cashlink/state/cash_link_storage.h"

namespace pondero {

// Keys in a map, with a count of saves.
class MemoryCashLinkStorage final : public ICashLinkStorage {
 public:
  std::string GetString(const std::string& key, const std::string& fallback) override {
    const auto found = strings.find(key);
    return found == strings.end() ? fallback : found->second;
  }
  void SetString(const std::string& key, const std::string& value) override {
    strings[key] = value;
  }
  int GetInt(const std::string& key, int fallback) override {
    const auto found = ints.find(key);
    return found == ints.end() ? fallback : found->second;
  }
  void SetInt(const std::string& key, int value) override { ints[key] = value; }
  bool HasKey(const std::string& key) override {
    return strings.contains(key) || ints.contains(key);
  }
  void DeleteKey(const std::string& key) override {
    strings.erase(key);
    ints.erase(key);
  }
  void Save() override {
    ++saves;
    // The map is copied, so later SetInt calls leave this snapshot alone; text values are not part
    // of it.
    flushed.push_back(ints);
  }

  std::map<std::string, std::string> strings;
  std::map<std::string, int> ints;
  int saves = 0;
  std::vector<std::map<std::string, int>>
      flushed;  // What each save wrote, as a kill would find it.
};

}  // namespace pondero
