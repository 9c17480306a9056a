// pondero-film: draws a cinematic from its recipe, frame by frame, for an encoder to read.
//
//   pondero-film RECIPE.json | ffmpeg -f rawvideo -pix_fmt bgra -s 540x960 -r 24 -i - OUT.mp4
//
// Frames are 540 x 960, 24 a second.
//
// A recipe names pictures of the game and where they are over time:
//   {"seconds": 6, "background": "#FFF6DC",
//    "actors": [{"picture": "content/ui/icons#zibbo", "keys": [
//                 {"time": 0, "at": [2.8, 12], "scale": 1, "angle": 0},
//                 {"time": 2, "at": [2.8, 5]}]}],
//    "texts": [{"text": "Ready?", "at": [2.8, 8], "size": 0.8, "from": 1, "to": 5}]}
// Places are in world units, 5.625 wide and 10 high from the bottom left, as in the game; a key
// leaves out what it keeps from the one before. Between keys things move smoothly.

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/json.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

constexpr Vec2 kPixels{540, 960};
constexpr int kFps = 24;
constexpr float kWorldHeight = 10;
constexpr float kPixelsPerUnit = kPixels.y / kWorldHeight;

struct Key {
  double time = 0;
  Vec2 at;
  float scale = 1, angle = 0, alpha = 1;
};

struct Actor {
  Picture picture;
  std::vector<Key> keys;
};

struct Caption {
  std::string text;
  Vec2 at;
  float size = 0.6f;
  double from = 0, to = 1e9;
};

Vec2 ReadVec(const Json& value, Vec2 fallback) {
  return value.IsArray() ? Vec2{value[0].AsFloat(), value[1].AsFloat()} : fallback;
}

float ReadFloat(const Json& value, float fallback) {
  return value.IsNumber() ? value.AsFloat() : fallback;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

Key At(const std::vector<Key>& keys, double time) {
  if (time <= keys.front().time) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].time) continue;
    const Key &a = keys[i - 1], &b = keys[i];
    const float t = Smooth(static_cast<float>((time - a.time) / std::max(b.time - a.time, 1e-6)));
    return {time, a.at + (b.at - a.at) * t, a.scale + (b.scale - a.scale) * t,
            a.angle + (b.angle - a.angle) * t, a.alpha + (b.alpha - a.alpha) * t};
  }
  return keys.back();
}

int Film(const std::filesystem::path& recipeFile) {
  const Engine engine;
  const Json recipe = Json::Parse(ReadFile(recipeFile));
  const double seconds = recipe["seconds"].AsDouble();
  const Color background = Color::Parse(recipe["background"].Text()).value_or(Color::White());
  std::vector<Actor> actors;
  for (const Json& item : recipe["actors"].Items()) {
    Actor actor{Picture::Load(item["picture"].AsString())};
    Key last;
    for (const Json& key : item["keys"].Items()) {
      last = {key["time"].AsDouble(), ReadVec(key["at"], last.at),
              ReadFloat(key["scale"], last.scale), ReadFloat(key["angle"], last.angle),
              ReadFloat(key["alpha"], last.alpha)};
      actor.keys.push_back(last);
    }
    if (actor.keys.empty()) throw ArgumentError("An actor has no keys.");
    actors.push_back(std::move(actor));
  }
  std::vector<Caption> captions;
  for (const Json& item : recipe["texts"].Items()) {
    captions.push_back({item["text"].AsString(), ReadVec(item["at"], {}),
                        ReadFloat(item["size"], 0.6f),
                        item["from"].IsNumber() ? item["from"].AsDouble() : 0,
                        item["to"].IsNumber() ? item["to"].AsDouble() : 1e9});
  }

  const int frames = static_cast<int>(std::ceil(seconds * kFps));
  const Vec2 toScreen{Screen::kWidth / kPixels.x * kPixelsPerUnit,
                      Screen::kHeight / kPixels.y * kPixelsPerUnit};
  for (int frame = 0; frame < frames; ++frame) {
    const double time = static_cast<double>(frame) / kFps;
    DrawList list(kPixels, Affine::Pose({}, {}, {toScreen.x, toScreen.y, 1}), background);
    for (const Actor& actor : actors) {
      const Key key = At(actor.keys, time);
      if (key.alpha <= 0) continue;
      list.Add({.picture = actor.picture,
                .transform =
                    Affine::Pose({key.at.x, key.at.y, 0}, {0, 0, key.angle}, Vec3::All(key.scale)),
                .rect = actor.picture.Bounds(),
                .color = Color::White().WithAlpha(key.alpha)});
    }
    for (const Caption& caption : captions) {
      if (time < caption.from || time > caption.to) continue;
      TextLayout label;
      label.Set(caption.text,
                {.fontSize = caption.size,
                 .wrap = true,
                 .markup = false,
                 .outline = caption.size / 8,
                 .outlineColor = Color::White()},
                Box::Around(caption.at, {5, caption.size * 3}));
      label.Draw(list, {}, Color::Black());
    }
    const Bitmap pixels = Global<Display>().Capture(std::move(list).Finish());
    const size_t bytes = static_cast<size_t>(pixels.Pitch()) * pixels.Height();
    if (fwrite(pixels.Pixels(), 1, bytes, stdout) != bytes) return 1;
  }
  return fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
  if (argc != 2 || isatty(STDOUT_FILENO)) {
    fmt::print(stderr, "usage: pondero-film RECIPE.json | ffmpeg -f rawvideo ...\n");
    return 2;
  }
  try {
    return engine::Film(argv[1]);
  } catch (const std::exception& error) {
    fmt::print(stderr, "pondero-film: {}\n", error.what());
    return 1;
  }
}
