#pragma once

#include <string>

#include "game/libs/prelude.h"

namespace pondero {

// Where the cash link keeps its state: the game's stored settings, or a map in tests.
class ICashLinkStorage {
 public:
  virtual ~ICashLinkStorage() = default;
  virtual std::string GetString(const std::string& key, const std::string& fallback) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual int GetInt(const std::string& key, int fallback) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void Save() = 0;
};

// Over the stored settings, which flush all keys in one transaction.
class SettingsCashLinkStorage final : public ICashLinkStorage {
 public:
  std::string GetString(const std::string& key, const std::string& fallback) override;
  void SetString(const std::string& key, const std::string& value) override;
  int GetInt(const std::string& key, int fallback) override;
  void SetInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void Save() override;
};

}  // namespace pondero
