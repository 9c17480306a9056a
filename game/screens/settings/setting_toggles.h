#pragma once

#include "game/core/ui/buttons.h"

namespace pondero {

// A switch that reports its use. It changes before it clicks, so turning the sound off is silent.
class SettingToggle : public SettingButtonBase {
 protected:
  virtual std::string_view Source() const = 0;
  virtual void Reverse() = 0;

 private:
  void OnClick() final;
};

class SoundButton final : public SettingToggle {
 public:
  bool Status() const override;

 private:
  std::string_view Source() const override { return "sound"; }
  void Reverse() override;
};

class MusicButton final : public SettingToggle {
 public:
  bool Status() const override;

 private:
  std::string_view Source() const override { return "music"; }
  void Reverse() override;
};

// Hides itself where the game has no notifications.
class NotificationButton final : public SettingToggle {
 public:
  bool Status() const override;
  void OnCreate() override;

 private:
  std::string_view Source() const override { return "notification"; }
  void Reverse() override;
};

}  // namespace pondero
