#pragma once

#include <string_view>

namespace pondero {

enum class LevelGiftState { None = 0, Earned = 1, Claimed = 2 };

class ILevelGiftStore {
 public:
  virtual ~ILevelGiftStore() = default;
  virtual LevelGiftState Read() = 0;
  virtual void Write(LevelGiftState state) = 0;
  virtual void Save() = 0;
};

// A damaged entry reads as claimed, so that it never pays.
class PlayerPrefsLevelGiftStore final : public ILevelGiftStore {
 public:
  static constexpr std::string_view KEY = "tarvo.pondero.levelGift";

  LevelGiftState Read() override;
  void Write(LevelGiftState state) override;
  void Save() override;
};

}  // namespace pondero
