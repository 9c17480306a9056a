// pondero-art: lets an artist look at pictures without playing the level that they are for.

#include <fmt/format.h>

#include "engine/base/global.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

constexpr std::string_view kUsage =
    "usage: pondero-art OUT.png WHAT...\n"
    "WHAT is an SVG sheet, FILE.svg#id, or a stock name such as red-apple.\n";

// In pixels.
constexpr Vec2 kCell{220, 250};
// The strip at the foot of each cell. It leaves 220 x 206 for the picture, or 196 x 182 within the
// padding.
constexpr float kLabelHeight = 44;
constexpr float kPadding = 12;
constexpr float kLargestWorldUnit = 144;
constexpr int kColumns = 6;

// A path ending in .svg gives the whole sheet, one with a # a single picture of it, and anything
// else is a stock name. Files are found from the working directory. `red-apple` and
// `stock/red-apple` mean the same.
std::vector<Picture> PicturesOf(const std::string& what) {
  if (what.ends_with(".svg")) return Picture::LoadSheet(std::filesystem::absolute(what));
  if (what.find('#') != what.npos) return {Picture::Load(std::filesystem::absolute(what).string())};
  return {Picture::Load(what.starts_with("stock/") ? what : "stock/" + what)};
}

// The picture on a card, a cross at its pivot, and its name and size in world units below.
void DrawCell(DrawList& list, const Picture& picture, const Box& cell) {
  list.Add({.rect = cell.Grown(-2), .color = Color::Rgb(0xEFE8D6)});
  const Box room = Box{cell.min + Vec2(0, kLabelHeight), cell.max}.Grown(-kPadding);
  // Widened to take in the origin, which is the pivot, so that the cross stays within the cell
  // even if the drawing lies wholly to one side.
  const Box shown = picture.Bounds().Including(Vec2());
  const float scale =
      std::min({room.Width() / shown.Width(), room.Height() / shown.Height(), kLargestWorldUnit});
  // Puts the middle of `shown` in the middle of the room. If it spans (0, 0) to (1, 2), the scale
  // is 182 / 2 = 91, and the pivot lands 45.5 left of the room's middle and 91 below it.
  const Vec2 pivot = room.Center() - shown.Center() * scale;
  list.Add({.picture = picture,
            .transform = Affine::Pose(pivot, {}, Vec3::All(scale)),
            .rect = picture.Bounds()});
  for (const Vec2 arm : {Vec2(11, 1.5f), Vec2(1.5f, 11)}) {
    list.Add({.rect = Box::Around(pivot, arm), .color = Color::Rgb(0xFF00FF)});
  }

  TextLayout label;
  label.Set(fmt::format("{}\n{:.2f} x {:.2f}", picture.Name(), picture.Size().x, picture.Size().y),
            {.fontSize = 17, .minFontSize = 9, .wrap = false, .markup = false},
            {cell.min, {cell.max.x, cell.min.y + kLabelHeight + kPadding / 2}});
  label.Draw(list, {}, Color::Black());
}

Bitmap ContactSheet(const std::vector<Picture>& pictures) {
  const int count = static_cast<int>(pictures.size());
  // At least one column, so that an empty list gives one blank cell and no division by zero.
  const int columns = Clamp(count, 1, kColumns);
  // Rows are rounded up: 8 pictures in 6 columns need (8 + 5) / 6 = 2, a sheet of 1320 x 500.
  const Vec2 size = kCell * Vec2(columns, std::max(1, (count + columns - 1) / columns));
  // The sheet is stretched over the whole screen, each axis by its own factor, so that all drawing
  // can be laid out in the sheet's pixels.
  const Vec2 toScreen{Screen::kWidth / size.x, Screen::kHeight / size.y};
  DrawList list(size, Affine::Pose({}, {}, {toScreen.x, toScreen.y, 1}), Color::White());
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    // The lower left corner of the cell. Since y grows upwards, the first row is the highest: with
    // two rows it starts at 500 - 250 = 250 and the second at 0.
    const Vec2 corner = Vec2(0, size.y) + kCell * Vec2(column, -1 - row);
    DrawCell(list, pictures[i], {corner, corner + kCell});
  }
  return Global<Display>().Capture(std::move(list).Finish());
}

// A wrong name is reported, and the other pictures are shown all the same.
int DrawSheet(const std::string& output, std::span<char*> wanted) {
  // Declared first, so that it is destroyed after the pictures.
  const Engine engine;
  std::vector<Picture> pictures;
  int status = 0;
  // Only an Error is caught, and one is enough to make the exit status 1. Any other exception
  // leaves the function.
  const auto attempt = [&](const auto& action) {
    try {
      action();
    } catch (const Error& error) {
      fmt::print(stderr, "{}\n", error.what());
      status = 1;
    }
  };
  for (const char* what : wanted) {
    // A name whose loading throws adds nothing to the sheet.
    attempt([&] { std::ranges::copy(PicturesOf(what), std::back_inserter(pictures)); });
  }
  // Runs even if no name could be loaded, and then saves a blank cell.
  attempt([&] { ContactSheet(pictures).SavePng(output); });
  return status;
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
  // Insisting on .png keeps a forgotten output name from being filled by the first picture. Wrong
  // usage exits with 2, to tell it from the 1 of a failed picture.
  if (argc < 3 || !std::string_view(argv[1]).ends_with(".png")) {
    fmt::print(stderr, "{}", engine::kUsage);
    return 2;
  }
  return engine::DrawSheet(argv[1], {argv + 2, argv + argc});
}
