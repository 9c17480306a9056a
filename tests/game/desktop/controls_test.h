/*
 * Builds a small level under a game screen and sets the PC controls over both. Play has to come
 * first, since the finders, clicks and motion picks all work on the scene and menu it leaves
 * behind. Input goes in as pointer events, and time passes just as far as a test advances it.
 */
#pragma once

#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "game/desktop/device/device_motion.h"
#include "game/desktop/device/pc_desktop_input.h"
#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/desktop/help/pc_first_use.h"
#include "game/desktop/menu/pc_controls_menu.h"
#include "platform/system_features.h"
#include "tests/support/gestures.h"

namespace pondero {

// A level of a few tools on a PC, with the controls above a game screen.
class ControlsTest : public GestureTest {
 protected:
  void Play(std::string_view things, bool asNewcomer = false) {
    if (!asNewcomer) {
      // With these marks set beforehand, no first-use help gets in the way of the controls under
      // test.
      for (const auto key : {PcFirstUse::MouseIntro, PcFirstUse::MouseNeeded, PcFirstUse::Phone})
        PcFirstUse::Mark(key);
    }
    Wire<IDesktopInput, PcDesktopInput>();
    ASSERT_TRUE(PcControlsUi::Load());
    // What an earlier Play built goes at once, so that a test can call Play in a loop.
    for (const Ref<Object>& old : {scene, screen}) DestroyNow(old);
    screen = Build(R"(
Canvas:
/HintsButton: {Rect: {size: [150, 150], at: [-400, -750]}, Button: }
/popup: {active: false, Rect: fill, Image: {takesHits: true}})");
    scene = Build(fmt::format("/SuccessIcon: {{active: false}}\n{}", things));
    menu = PcControlsMenu::Create(scene, screen);
    Step(2);
  }

  Ref<Object> The(std::string_view path) const { return scene->Find(path); }
  bool Shows(std::string_view path) const { return The(path) && The(path)->IsActiveInHierarchy(); }
  void Click(std::string_view path) { Tap(At(The(path))); }
  // The pointer is still down on return; the caller sends the move, release or cancel that
  // follows.
  void PressFor(Vec2 point, double seconds) {
    Send(input::PointerDown{point});
    Advance(seconds);
  }
  void OpenFan() {
    Click("PcMotionButton");
    Advance(0.6);
  }
  void Pick(std::string_view entry) {
    OpenFan();
    Click(fmt::format("PcMotionMenu/{}", entry));
    Advance(0.6);
  }

  Ref<Object> scene, screen;
  Ref<PcControlsMenu> menu;

 private:
  struct OnPc : platform::ISystemFeatures {
    bool HasSystemFeature(std::string_view) override { return true; }
  };

  void SetUp() override { Wire<platform::ISystemFeatures, OnPc>(); }
};

}  // namespace pondero
