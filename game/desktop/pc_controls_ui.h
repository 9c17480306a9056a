#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/desktop/device/device_rotation.h"
#include "game/libs/prelude.h"

namespace pondero {

// A text of the controls: its key in their table, and what to show if the table lacks it.
struct Phrase {
  std::string_view key, english;
};

// The pictures and texts of the mouse controls, and the pieces they are all built from. Positions
// and sizes are canvas units, from the middle of the parent.
namespace PcControlsUi {

inline constexpr Color Ink{0.1f, 0.1f, 0.1f};

// Reads the pictures and texts unless that is done. A failure is logged, and may be tried again.
bool Load(const std::filesystem::path& folder = "content/desktop");
bool IsLoaded();
engine::Picture Art(std::string_view name);

// Lines of key, language and text with tabs between; "#" begins a comment.
void ReadTexts(std::string_view content);
std::optional<std::string> TextFor(std::string_view key, std::string_view language);
void Say(const Ref<Label>& label, Phrase phrase);
void MakeBold(const Ref<Label>& label);

Ref<engine::Rect> Rect(std::string name, const Ref<Object>& parent);
// Without a picture's name it is plain colour.
Ref<Image> Picture(std::string name, const Ref<Object>& parent, std::string_view picture, Vec2 at,
                   Vec2 size);
// A slider's bar, with round ends.
Ref<Image> Track(const Ref<Object>& parent, float length);
Ref<Label> Text(std::string name, const Ref<Object>& parent, Vec2 at, Vec2 size, float fontSize);
// Makes a rect fill its parent, less a margin.
Ref<engine::Rect> Stretch(const Ref<Object>& object, float margin = 0);
// A clear black sheet over the whole parent, which takes every click.
Ref<Image> Dim(std::string name, const Ref<Object>& parent);
Ref<Button> MakeClickable(const Ref<Object>& object);

// The pointer, from the middle of the screen.
Vec2 Pointer();
// A control's box, from the middle of the screen. It is right however the camera has just moved.
Box BoxOf(const Ref<Object>& control);
inline bool PointerIsOn(const Ref<Object>& control) { return BoxOf(control).Contains(Pointer()); }

// How far the level's picture is turned, counter-clockwise, when the phone is held so.
float AngleOf(DeviceOrientation orientation);

}  // namespace PcControlsUi
}  // namespace pondero
