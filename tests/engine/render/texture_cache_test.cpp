#include "engine/render/texture_cache.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <span>

#include "engine/assets/library_leaks.h"
#include "engine/assets/pixel_stream.h"
#include "engine/async/worker.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/quad_layout.h"
#include "engine/text/text_layout.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

// A picture of a few colours that counts how often it is rasterised, and fails at one width.
class Swatch : public PictureSource {
 public:
  explicit Swatch(int failingWidth = 0, bool onAnyThread = true)
      : _failingWidth(failingWidth), _onAnyThread(onAnyThread) {
    name = "swatch";
    bounds = {{0, 0}, {1, 1}};
  }
  Bitmap Rasterize(const RasterRequest& request) const override {
    ++rasterized;
    if (request.width == _failingWidth) throw ArgumentError("The swatch tore.");
    // Premultiplied, each channel with its own value, and clear.
    constexpr std::array<uint32_t, 4> kColors{0xFF102030, 0x80402010, 0, 0xC0C08001};
    Bitmap bitmap = request.BlankBitmap();
    const std::span pixels(bitmap.Pixels(), static_cast<size_t>(bitmap.Width()) * bitmap.Height());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = kColors[i % kColors.size()];
    return bitmap;
  }
  bool RastersOnAnyThread() const override { return _onAnyThread; }

  mutable std::atomic<int> rasterized = 0;

 private:
  int _failingWidth;
  bool _onAnyThread;
};

constexpr RasterRequest kSmall{.width = 40, .height = 20, .margin = 1};
constexpr RasterRequest kLarge{.width = 57, .height = 29, .margin = 2, .lineWeight = 0.9f};

class TextureCacheTest : public EngineTest {
 protected:
  TextureCacheTest() {
    const IgnoreLeaks ofTheDriver;
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    _window.reset(SDL_CreateWindow("Test", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    _gpu.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!_gpu) throw GraphicsError(SDL_GetError());
    cache.emplace(*_gpu);
  }
  ~TextureCacheTest() override {
    cache.reset();
    _gpu.reset();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Paints a frame that wants these, and returns the requests of the textures that they got.
  std::vector<RasterRequest> Paint(std::vector<Raster> rasters, bool exact = false) {
    const IgnoreLeaks ofTheDriver;
    std::vector<Frame::Batch> batches;
    for (Raster& raster : rasters) batches.push_back({std::move(raster), Frame::Role::Plain, 0, 3});
    cache->Prepare(batches, exact);
    std::vector<RasterRequest> got;
    for (const Frame::Batch& batch : batches) got.push_back(cache->Get(batch.raster).request);
    cache->EndFrame();
    return got;
  }

  SDL_Renderer& Gpu() { return *_gpu; }

  // The texture drawn alone, at its own size, onto clear pixels.
  Bitmap Drawn(SDL_Texture& texture) {
    const IgnoreLeaks ofTheDriver;
    int width = 0, height = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &width, &height);
    const SdlTexture target = NewTexture(*_gpu, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_SetRenderTarget(_gpu.get(), target.get());
    SDL_SetRenderDrawColor(_gpu.get(), 0, 0, 0, 0);
    SDL_RenderClear(_gpu.get());
    SDL_RenderCopy(_gpu.get(), &texture, nullptr, nullptr);
    Bitmap drawn(width, height);
    SDL_RenderReadPixels(_gpu.get(), nullptr, kBitmapFormat, drawn.Pixels(), drawn.Pitch());
    SDL_SetRenderTarget(_gpu.get(), nullptr);
    return drawn;
  }

  // The pictures of a text, drawn with its font size at so many pixels.
  static std::vector<Raster> RastersOf(const TextLayout& text, float pixelsPerUnit) {
    DrawList list({400, 400}, Affine::Pose({}, {}, Vec3::All(pixelsPerUnit)), Color::White());
    text.Draw(list, Affine(), Color::Black());
    std::vector<Raster> rasters;
    for (const Frame::Batch& batch : std::move(list).Finish().batches) {
      if (batch.raster.source) rasters.push_back(batch.raster);
    }
    return rasters;
  }

  std::optional<TextureCache> cache;

 private:
  CHandle<SDL_Window, SDL_DestroyWindow> _window;
  CHandle<SDL_Renderer, SDL_DestroyRenderer> _gpu;
};

TEST_F(TextureCacheTest, AnotherSizeStandsInUntilTheWantedOneComesIn) {
  const auto swatch = std::make_shared<Swatch>();
  const Raster small{swatch, kSmall}, large{swatch, kLarge};
  EXPECT_THAT(Paint({small}), ElementsAre(kSmall)) << "with no other size it is drawn on the frame";
  EXPECT_FALSE(cache->HasStandIns());

  EXPECT_THAT(Paint({large}), ElementsAre(kSmall));
  EXPECT_TRUE(cache->HasStandIns());
  EXPECT_THAT(Paint({large}), ElementsAre(kSmall)) << "the worker has not been waited for";
  EXPECT_EQ(cache->Pending(), 1);
  Step();
  EXPECT_THAT(Paint({large, small}), ElementsAre(kLarge, kSmall));
  EXPECT_FALSE(cache->HasStandIns());
  EXPECT_EQ(swatch->rasterized, 2);
  EXPECT_EQ(cache->Count(), 2);

  // What is filmed or compared has every picture at its own size at once.
  const RasterRequest larger{.width = 80, .height = 40, .margin = 1};
  EXPECT_THAT(Paint({{swatch, larger}}, true), ElementsAre(larger));
  const RasterRequest largest{.width = 120, .height = 60, .margin = 1};
  Paint({{swatch, largest}});
  EXPECT_EQ(cache->Pending(), 1);
  EXPECT_THAT(Paint({{swatch, largest}}, true), ElementsAre(largest)) << "while under way";
  Step();
  Paint({});
  EXPECT_EQ(cache->Pending(), 0);
  EXPECT_EQ(cache->Count(), 4);
}

// A picture that pulses across a step of size would be rasterised, made and sent at every beat.
TEST_F(TextureCacheTest, APictureUpToAStepSmallerIsDrawnFromTheLargerSizeForGood) {
  const auto swatch = std::make_shared<Swatch>();
  const RasterRequest smaller{.width = 40, .height = 21, .margin = 1, .lineWeight = 0.9f};
  Paint({{swatch, kLarge}});
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_THAT(Paint({{swatch, smaller}}), ElementsAre(kLarge)) << frame;
    EXPECT_FALSE(cache->HasStandIns()) << "nothing to draw again for";
    EXPECT_EQ(cache->Pending(), 0);
  }
  EXPECT_EQ(swatch->rasterized, 1);
  EXPECT_THAT(Paint({{swatch, smaller}}, true), ElementsAre(smaller)) << "exact";

  // With its own size here too, over a budget that holds one of them, the larger draws both and
  // stays: drawn from the smaller at every other beat, it went and came back at the next.
  const size_t both = cache->Bytes();
  cache.emplace(Gpu(), both / 2);
  const auto pulse = std::make_shared<Swatch>();
  Paint({{pulse, smaller}});
  Paint({{pulse, smaller}, {pulse, kLarge}});
  Step();
  EXPECT_THAT(Paint({{pulse, smaller}, {pulse, kLarge}}), ElementsAre(kLarge, kLarge));
  for (int beat = 0; beat < 3; ++beat) {
    EXPECT_THAT(Paint({{pulse, smaller}}), ElementsAre(kLarge)) << beat;
    EXPECT_THAT(Paint({{pulse, kLarge}}), ElementsAre(kLarge)) << beat;
    EXPECT_FALSE(cache->HasStandIns()) << beat;
  }
  EXPECT_EQ(pulse->rasterized, 2);

  // Not one more than a step smaller, nor one with other outlines.
  const auto other = std::make_shared<Swatch>();
  const RasterRequest farSmaller{.width = 30, .height = 15, .margin = 1, .lineWeight = 0.9f};
  const RasterRequest heavier{.width = 40, .height = 21, .margin = 1, .lineWeight = 1.1f};
  Paint({{other, kLarge}});
  Paint({{other, farSmaller}, {other, heavier}});
  EXPECT_TRUE(cache->HasStandIns());
  EXPECT_EQ(cache->Pending(), 2) << "each rasterised at its own size";
}

TEST_F(TextureCacheTest, NoSizeStandsInForOneFarLargerThanItself) {
  // From 40 x 20: stretched by up to two steps, or shrunk by any number.
  const struct {
    RasterRequest wanted;
    bool standsIn;
  } cases[] = {{kLarge, true},
               {{.width = 80, .height = 40, .margin = 1}, true},
               {{.width = 12, .height = 6, .margin = 1}, true},
               {{.width = 120, .height = 60, .margin = 1}, false},
               {{.width = 40, .height = 60, .margin = 1}, false}};
  for (const auto& [wanted, standsIn] : cases) {
    const auto swatch = std::make_shared<Swatch>();
    Paint({{swatch, kSmall}});
    EXPECT_THAT(Paint({{swatch, wanted}}), ElementsAre(standsIn ? kSmall : wanted))
        << wanted.width << " x " << wanted.height;
    EXPECT_EQ(cache->HasStandIns(), standsIn);
    Step();
    Paint({});
  }

  // A popup's text, grown from a speck: its letters do not vanish inside their outline.
  TextLayout text;
  text.Set("x2500", {.fontSize = 1, .outline = 0.15f}, {});
  const std::vector<Raster> speck = RastersOf(text, 3), grown = RastersOf(text, 40);
  ASSERT_EQ(speck.size(), 2) << "an outline and its letters";
  Paint(speck);
  const std::vector<RasterRequest> got = Paint(grown);
  for (size_t i = 0; i < grown.size(); ++i) EXPECT_EQ(got[i], grown[i].request) << i;
  EXPECT_FALSE(cache->HasStandIns());

  // A larger size on its way to the GPU is sent at once, rather than the wanted one rasterised.
  const IgnoreLeaks ofTheDriver;
  cache.emplace(Gpu(), TextureCache::kDefaultBudget, 1);
  const auto swatch = std::make_shared<Swatch>();
  const RasterRequest speckle{.width = 8, .height = 4}, full{.width = 120, .height = 60};
  Paint({{swatch, speckle}});
  cache->RasterizeAhead(std::vector<Frame::Batch>{{{swatch, full}, Frame::Role::Plain, 0, 3}});
  Step();
  Paint({});
  EXPECT_EQ(cache->Uploading(), 1);
  EXPECT_THAT(Paint({{swatch, kLarge}}), ElementsAre(full));
  EXPECT_EQ(cache->Uploading(), 0);
}

TEST_F(TextureCacheTest, APictureDrawsTheSameWhicheverThreadRasterisedIt) {
  const auto swatch = std::make_shared<Swatch>();
  const Raster small{swatch, kSmall}, large{swatch, kLarge};
  Paint({small});
  Paint({large});
  Step();
  EXPECT_THAT(Paint({large, small}), ElementsAre(kLarge, kSmall));
  // The first here, as nothing stood in for it; the second on a worker, which hands the GPU its
  // pixels in the order that it takes in fastest.
  const struct {
    Raster raster;
    Uint32 format;
  } cases[] = {{small, kBitmapFormat}, {large, kUploadFormat}};
  for (const auto& [raster, format] : cases) {
    SDL_Texture& texture = cache->Get(raster).texture;
    EXPECT_TRUE(Drawn(texture) == swatch->Rasterize(raster.request)) << raster.request.width;
    Uint32 got = 0;
    SDL_QueryTexture(&texture, &got, nullptr, nullptr, nullptr);
    EXPECT_EQ(got, format) << raster.request.width;
  }
}

TEST_F(TextureCacheTest, WhatOnlyTheMainThreadRastersIsPutOffButOneAFrame) {
  const auto first = std::make_shared<Swatch>(0, false),
             second = std::make_shared<Swatch>(0, false);
  EXPECT_THAT(Paint({{first, kSmall}, {second, kSmall}}), ElementsAre(kSmall, kSmall));
  EXPECT_THAT(Paint({{first, kLarge}, {second, kLarge}}), ElementsAre(kLarge, kSmall));
  EXPECT_TRUE(cache->HasStandIns());
  EXPECT_THAT(Paint({{first, kLarge}, {second, kLarge}}), ElementsAre(kLarge, kLarge));
  EXPECT_FALSE(cache->HasStandIns());
  EXPECT_EQ(cache->Pending(), 0);
  EXPECT_EQ(first->rasterized + second->rasterized, 4);
}

TEST_F(TextureCacheTest, AStandInIsStretchedOverTheWantedPlace) {
  // Where the picture's bounds begin and end in one texture, they do in the other.
  const struct {
    RasterRequest from, to;
  } cases[] = {{kSmall, kLarge}, {kLarge, kSmall}, {{.width = 10, .height = 10}, kLarge}};
  for (const auto& [from, to] : cases) {
    const auto edge = [](const RasterRequest& r, float side) {
      return Vec2((r.margin + side * r.width) / (r.width + 2.f * r.margin),
                  (r.margin + side * r.height) / (r.height + 2.f * r.margin));
    };
    for (const float side : {0.f, 0.5f, 1.f}) {
      const Vec2 moved = MoveUv(edge(from, side), from, to);
      EXPECT_NEAR(moved.x, edge(to, side).x, 1e-5f) << from.width << " to " << to.width;
      EXPECT_NEAR(moved.y, edge(to, side).y, 1e-5f) << from.height << " to " << to.height;
    }
  }
}

// Opaque white, margins and all.
class Ink : public PictureSource {
 public:
  Ink() { bounds = {{0, 0}, {1, 1}}; }
  Bitmap Rasterize(const RasterRequest& request) const override {
    Bitmap bitmap = request.BlankBitmap();
    std::fill_n(bitmap.Pixels(), bitmap.Width() * bitmap.Height(), 0xFFFFFFFF);
    return bitmap;
  }
  bool RastersOnAnyThread() const override { return true; }
};

TEST_F(TextureCacheTest, AStandInIsDrawnWhateverShareOfItItsMarginTakes) {
  // A larger size stands in for a smaller one: its margin is a smaller share of it, so the
  // wanted margin reaches past the edge of its texture. SDL would draw nothing of such a batch,
  // and the letters of a text would vanish, leaving their outline.
  const IgnoreLeaks ofTheDriver;
  const SdlTexture target = NewTexture(Gpu(), SDL_TEXTUREACCESS_TARGET, 32, 32);
  Painter painter(Gpu());
  const auto ink = std::make_shared<Ink>();
  const auto paint = [&](const RasterRequest& wanted) {
    Frame frame{.size = {32, 32}, .background = Color::Black()};
    const Vec2 corners[] = {{4, 4}, {28, 4}, {28, 28}, {4, 4}, {28, 28}, {4, 28}};
    for (const Vec2 corner : corners) {
      frame.vertices.push_back({corner, {255, 255, 255, 255}, (corner - Vec2(4, 4)) / 24});
    }
    frame.batches.push_back({{ink, wanted}, Frame::Role::Plain, 0, 6});
    painter.Paint(frame, target.get(), {}, false);
    Bitmap bitmap(32, 32);
    SDL_RenderReadPixels(&Gpu(), nullptr, SDL_PIXELFORMAT_ARGB8888, bitmap.Pixels(),
                         bitmap.Pitch());
    SDL_SetRenderTarget(&Gpu(), nullptr);
    return bitmap;
  };
  paint({.width = 40, .height = 40, .margin = 1});
  const Bitmap stoodIn = paint({.width = 20, .height = 40, .margin = 2});
  EXPECT_TRUE(painter.HasStandIns());
  EXPECT_EQ(stoodIn.At(16, 16), Color::White());
  EXPECT_EQ(stoodIn.At(2, 16), Color::Black());
  EXPECT_EQ(LogCount("was not drawn"), 0);

  // Cut back to the texture, a triangle keeps its mapping: its corners move along it.
  std::vector<Vec2> at{{0, 0}, {12, 0}, {0, 12}, {2, 2}, {4, 2}, {2, 4}};
  std::vector<Vec2> uv{{-0.1f, -0.1f}, {1.1f, -0.1f}, {-0.1f, 1.1f},
                       {0, 0},         {1, 0},        {0, 1.0000001f}};
  KeepInTexture(at, uv);
  EXPECT_THAT(uv,
              ElementsAre(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)));
  for (const auto& [point, wanted] : {std::pair{at[0], Vec2(1, 1)},
                                      {at[1], Vec2(11, 1)},
                                      {at[2], Vec2(1, 11)},
                                      {at[5], Vec2(2, 4)}}) {
    EXPECT_NEAR(point.x, wanted.x, 1e-4f);
    EXPECT_NEAR(point.y, wanted.y, 1e-4f);
  }
}

TEST_F(TextureCacheTest, OverItsBudgetWhatWasDrawnLongestAgoGoesButNothingThisFrameDrew) {
  std::vector<std::shared_ptr<Swatch>> swatches;
  for (int i = 0; i < 4; ++i) swatches.push_back(std::make_shared<Swatch>());
  const auto a = [&](int i) { return Raster{swatches[static_cast<size_t>(i)], kSmall}; };
  Paint({{std::make_shared<Swatch>(), kSmall}});
  const size_t one = cache->Bytes();
  cache.emplace(Gpu(), 2 * one);

  // One frame may need more than the budget: none of what it drew goes.
  Paint({a(0), a(1), a(2)});
  EXPECT_EQ(cache->Count(), 3);
  Paint({a(0), a(1), a(2)});
  for (const auto& swatch : swatches) EXPECT_LE(swatch->rasterized, 1);

  // What the next frames leave out goes as soon as the budget is passed, longest undrawn first.
  Paint({a(2)});
  EXPECT_EQ(cache->Bytes(), 2 * one);
  Paint({a(3)});
  EXPECT_EQ(cache->Bytes(), 2 * one);
  const int before = swatches[2]->rasterized + swatches[3]->rasterized;
  Paint({a(2), a(3)});
  EXPECT_EQ(swatches[2]->rasterized + swatches[3]->rasterized, before) << "both kept";
  Paint({a(0)});
  Paint({a(1)});
  EXPECT_EQ(swatches[0]->rasterized + swatches[1]->rasterized, 4) << "both dropped";
  EXPECT_EQ(cache->Count(), 2);
}

TEST_F(TextureCacheTest, APictureThatStaysKeepsItsLastSizeWithinTheBudget) {
  const auto paper = std::make_shared<Swatch>();
  paper->stays = true;
  Paint({{std::make_shared<Swatch>(), kSmall}});
  const size_t one = cache->Bytes();
  cache.emplace(Gpu());
  Paint({{std::make_shared<Swatch>(), kLarge}}, true);
  const size_t large = cache->Bytes();
  cache.emplace(Gpu(), large + 2 * one);
  Paint({{paper, kSmall}});
  Paint({{paper, kLarge}}, true);

  // A level's worth of other pictures lets go of the paper's older size and makes room for its
  // last one, which is not made again when it is shown a second time; the cache holds no more
  // than its budget.
  std::vector<std::shared_ptr<Swatch>> others;
  for (int i = 0; i < 4; ++i) {
    others.push_back(std::make_shared<Swatch>());
    Paint({{others.back(), kSmall}});
  }
  EXPECT_EQ(cache->Count(), 3);
  EXPECT_LE(cache->Bytes(), large + 2 * one);
  EXPECT_EQ(paper->rasterized, 2);
  Paint({{paper, kLarge}}, true);
  EXPECT_EQ(paper->rasterized, 2);
}

// A video's texture is sent whole each new frame, so it is static: a streaming one keeps a copy
// of the pixels beside it, megabytes for a clip the size of the window. A player's frames come
// with red and blue swapped, and look the same.
TEST_F(TextureCacheTest, AStreamIsDrawnFromAStaticTextureSentAgainForEachFrame) {
  const IgnoreLeaks ofTheDriver;
  const auto stream = std::make_shared<PixelStream>();
  const auto frameOf = [](uint32_t color, bool isSwapped) {
    Bitmap pixels(4, 2);
    std::fill_n(pixels.Pixels(), 8, color);
    if (isSwapped) SwapRedAndBlue(pixels);
    return pixels;
  };
  for (const bool isSwapped : {false, true, false}) {
    for (const uint32_t color : {0xFF102030u, 0xFF302010u}) {
      stream->Replace(frameOf(color, isSwapped), isSwapped);
      const Raster raster{StreamPicture(stream, {1, 1}).Source(), kSmall};
      SDL_Texture& texture = cache->Get(raster).texture;
      int access = -1;
      SDL_QueryTexture(&texture, nullptr, &access, nullptr, nullptr);
      EXPECT_EQ(access, SDL_TEXTUREACCESS_STATIC);
      EXPECT_EQ(Drawn(texture).Pixels()[0], color) << isSwapped;
      // What draws no stream, such as a contact sheet, is given the frame in a bitmap's order.
      EXPECT_EQ(raster.source->Rasterize(kSmall).Pixels()[0], color) << isSwapped;
      cache->EndFrame();
    }
  }
}

TEST_F(TextureCacheTest, WhileNothingIsDrawnWhatComesInKeepsTheBudgetButTheLastFrameStays) {
  const auto a = std::make_shared<Swatch>(), b = std::make_shared<Swatch>();
  Paint({{std::make_shared<Swatch>(), kSmall}});
  const size_t one = cache->Bytes();
  cache.emplace(Gpu(), 2 * one);
  Paint({{a, kSmall}});
  Paint({{b, kSmall}});

  std::vector<std::shared_ptr<Swatch>> ahead(2);
  std::vector<Frame::Batch> batches;
  for (auto& swatch : ahead) {
    swatch = std::make_shared<Swatch>();
    batches.push_back({{swatch, kSmall}, Frame::Role::Plain, 0, 3});
  }
  cache->RasterizeAhead(batches);
  Step();
  cache->Upload(TextureCache::kHeldUploadBudget);
  EXPECT_EQ(cache->Pending(), 0);
  // The window still shows b, and is about to show what came in; a goes.
  EXPECT_EQ(cache->Count(), 3);
  EXPECT_EQ(cache->Bytes(), 3 * one);
  Paint({{b, kSmall}, {ahead[0], kSmall}, {ahead[1], kSmall}});
  EXPECT_EQ(b->rasterized + ahead[0]->rasterized + ahead[1]->rasterized, 3);
  Paint({{a, kSmall}});
  EXPECT_EQ(a->rasterized, 2);
}

TEST_F(TextureCacheTest, WhatIsRasterisedElsewhereStartsAsFarAsThePixelsUnderWayAllow) {
  const IgnoreLeaks ofTheDriver;
  // Three to the megabytes under way, and one larger than all of them.
  const RasterRequest third{.width = 1024,
                            .height = TextureCache::kMostBytesUnderWay / 4 / 3 / 1024};
  const RasterRequest huge{.width = 1024,
                           .height = TextureCache::kMostBytesUnderWay / 4 / 1024 + 1};
  std::vector<std::shared_ptr<Swatch>> swatches(5);
  std::vector<Frame::Batch> batches;
  for (size_t i = 0; i < swatches.size(); ++i) {
    swatches[i] = std::make_shared<Swatch>();
    batches.push_back({{swatches[i], i == 3 ? huge : third}, Frame::Role::Plain, 0, 3});
  }
  const auto rasterized = [&] {
    int all = 0;
    for (const auto& swatch : swatches) all += swatch->rasterized;
    return all;
  };
  const Task<> ready = cache->RasterizeAhead(batches);
  std::vector<int> started;
  for (int frame = 0; frame < 6 && cache->Pending() > 0; ++frame) {
    Step();
    started.push_back(rasterized());
    cache->Upload(std::numeric_limits<size_t>::max());
  }
  Step();
  EXPECT_TRUE(ready.IsDone());
  EXPECT_THAT(started, ElementsAre(3, 4, 5)) << "the large one alone";
  EXPECT_EQ(cache->Count(), 5);
}

TEST_F(TextureCacheTest, APictureDroppedWhileItIsRasterisedIsLetGo) {
  auto swatch = std::make_shared<Swatch>();
  const std::weak_ptr<const PictureSource> gone = swatch;
  Paint({{swatch, kSmall}});
  Paint({{swatch, kLarge}});
  {
    const IgnoreLeaks ofTheDriver;
    TextureCache other(Gpu());
    other.Prepare(std::vector<Frame::Batch>{{{swatch, kSmall}, Frame::Role::Plain, 0, 3}});
    other.Get({swatch, kSmall});
    other.Prepare(std::vector<Frame::Batch>{{{swatch, kLarge}, Frame::Role::Plain, 0, 3}});
    EXPECT_EQ(other.Pending(), 1);
  }  // A cache that has gone before its work.
  swatch.reset();
  EXPECT_FALSE(gone.expired()) << "the work holds it";
  Step();
  Paint({});
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(cache->Count(), 0);
  EXPECT_EQ(cache->Pending(), 0);
}

TEST_F(TextureCacheTest, TextAtANewSizeIsStoodInForUntilAWorkerHasRasterisedIt) {
  auto text = std::make_unique<TextLayout>();
  text->Set("Twice <color=red>shy</color>", {.fontSize = 1, .outline = 0.1f}, {});
  std::vector<Raster> small = RastersOf(*text, 20), large = RastersOf(*text, 31);
  ASSERT_EQ(small.size(), 3) << "an outline and two colours";
  const auto requests = [](const std::vector<Raster>& rasters) {
    std::vector<RasterRequest> all;
    for (const Raster& raster : rasters) all.push_back(raster.request);
    return all;
  };
  EXPECT_EQ(Paint(small), requests(small)) << "with no other size it is drawn on the frame";
  EXPECT_EQ(Paint(large), requests(small));
  EXPECT_EQ(cache->Pending(), 3);
  Step();
  EXPECT_EQ(Paint(large), requests(large));
  EXPECT_FALSE(cache->HasStandIns());

  // Its pixels do not depend on the thread that made them.
  Bitmap onWorker;
  Await(RunOnWorker([&] { onWorker = large[1].source->Rasterize(large[1].request); }));
  EXPECT_TRUE(onWorker == large[1].source->Rasterize(large[1].request));

  // Dropped while a size of it is under way elsewhere.
  std::vector<std::weak_ptr<const PictureSource>> gone;
  for (const Raster& raster : small) gone.emplace_back(raster.source);
  small.clear();
  large.clear();
  Paint(RastersOf(*text, 45));
  EXPECT_EQ(cache->Pending(), 3);
  text.reset();
  Paint({});
  EXPECT_FALSE(gone[0].expired()) << "the work holds it";
  Step();
  Paint({});
  EXPECT_EQ(cache->Pending(), 0);
  EXPECT_EQ(cache->Count(), 0);
  for (const auto& picture : gone) EXPECT_TRUE(picture.expired());
}

TEST_F(TextureCacheTest, UploadsAreSpreadOverFramesByTheirBudget) {
  const IgnoreLeaks ofTheDriver;
  // Ten rows of the large request a frame.
  const size_t rowBytes = static_cast<size_t>(kLarge.BlankBitmap().Pitch());
  cache.emplace(Gpu(), TextureCache::kDefaultBudget, 10 * rowBytes);
  const auto swatch = std::make_shared<Swatch>(), other = std::make_shared<Swatch>();
  Paint({{swatch, kSmall}});
  Paint({{swatch, kLarge}});
  Step();
  // 33 rows: the texture made in a frame of its own, as it costs as much as its rows, and then in
  // four frames, the stand-in meanwhile.
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_THAT(Paint({{swatch, kLarge}}), ElementsAre(kSmall)) << frame;
    EXPECT_EQ(cache->Uploading(), 1);
  }
  EXPECT_THAT(Paint({{swatch, kLarge}}), ElementsAre(kLarge));
  EXPECT_EQ(cache->Uploading(), 0);

  // Rasterised ahead, and sent in frames that draw nothing; the wait ends once all is there.
  const std::vector<Frame::Batch> ahead{{{other, kLarge}, Frame::Role::Plain, 0, 3},
                                        {{other, kSmall}, Frame::Role::Plain, 0, 3}};
  const Task<> ready = cache->RasterizeAhead(ahead);
  Step();
  int frames = 0;
  while (!ready.IsDone() && frames < 10) {
    cache->Upload(10 * rowBytes);
    cache->EndFrame();
    Step();
    ++frames;
  }
  // 33 rows of 244 bytes and 22 of 168, each texture made first: the large one made, ten, ten,
  // ten, three (the small one's making does not fit beside them), the small one made, fourteen,
  // eight.
  EXPECT_EQ(frames, 8);
  EXPECT_EQ(cache->Pending(), 0);
  EXPECT_EQ(other->rasterized, 2);

  // What a frame wants and nothing can stand in for goes at once, whatever the budget.
  const auto third = std::make_shared<Swatch>();
  cache->RasterizeAhead(std::vector<Frame::Batch>{{{third, kLarge}, Frame::Role::Plain, 0, 3}});
  Step();
  EXPECT_THAT(Paint({{third, kLarge}}), ElementsAre(kLarge));
  EXPECT_EQ(third->rasterized, 1);
  EXPECT_EQ(cache->Uploading(), 0);
}

// Nothing of it is seen until all has come: spread over frames, each of them went a little over
// its time, making a texture of a megabyte or two.
TEST_F(TextureCacheTest, WhileTheWindowHoldsItsPictureWhatHasComeInGoesInOneFrame) {
  const IgnoreLeaks ofTheDriver;
  const RasterRequest megabyte{.width = 512, .height = 512};
  std::vector<std::shared_ptr<Swatch>> swatches(3);
  std::vector<Frame::Batch> batches;
  for (auto& swatch : swatches) {
    swatch = std::make_shared<Swatch>();
    batches.push_back({{swatch, megabyte}, Frame::Role::Plain, 0, 3});
  }
  const Task<> ready = cache->RasterizeAhead(batches);
  Step();
  cache->Upload(TextureCache::kHeldUploadBudget);
  EXPECT_EQ(cache->Pending(), 0);
  EXPECT_EQ(cache->Count(), 3);
  Step();
  EXPECT_TRUE(ready.IsDone());
}

TEST_F(TextureCacheTest, ATextureBeingSentCountsAgainstTheBudgetFromItsMaking) {
  const IgnoreLeaks ofTheDriver;
  const size_t rowBytes = static_cast<size_t>(kLarge.BlankBitmap().Pitch());
  Paint({{std::make_shared<Swatch>(), kSmall}});
  const size_t one = cache->Bytes();
  cache.emplace(Gpu(), 2 * one, 10 * rowBytes);
  const auto a = std::make_shared<Swatch>(), b = std::make_shared<Swatch>();
  const auto sendAhead = [&](const std::shared_ptr<Swatch>& swatch) {
    cache->RasterizeAhead(std::vector<Frame::Batch>{{{swatch, kLarge}, Frame::Role::Plain, 0, 3}});
    Step();
  };
  Paint({{a, kSmall}});
  Paint({{b, kSmall}});

  // Its texture is made in the first frame and filled over four more: what the frames leave out
  // makes room for it at once.
  auto large = std::make_shared<Swatch>();
  sendAhead(large);
  Paint({{b, kSmall}});
  EXPECT_EQ(cache->Uploading(), 1);
  EXPECT_EQ(cache->Count(), 1) << "a went";
  const size_t sending = cache->Bytes() - one;
  EXPECT_GT(sending, one);
  for (int frame = 0; frame < 4; ++frame) Paint({{b, kSmall}});
  EXPECT_EQ(cache->Uploading(), 0);
  EXPECT_EQ(cache->Bytes(), one + sending) << "counted once";

  large.reset();
  Paint({{b, kSmall}});
  EXPECT_EQ(cache->Bytes(), one);

  // Given up half sent, as nothing holds its picture any more: its bytes go with it.
  large = std::make_shared<Swatch>();
  sendAhead(large);
  Paint({{b, kSmall}});
  EXPECT_EQ(cache->Bytes(), one + sending);
  large.reset();
  Paint({{b, kSmall}});
  EXPECT_EQ(cache->Uploading(), 0);
  EXPECT_EQ(cache->Bytes(), one);
}

TEST_F(TextureCacheTest, AFailureOnAWorkerIsLoggedOnceAndLeftBlank) {
  const auto swatch = std::make_shared<Swatch>(kLarge.width);
  Paint({{swatch, kSmall}});
  Paint({{swatch, kLarge}});
  Step();
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_THAT(Paint({{swatch, kLarge}}), ElementsAre(kLarge));
  }
  EXPECT_EQ(swatch->rasterized, 2);
  EXPECT_EQ(LogCount("The swatch tore."), 1);
}

}  // namespace
}  // namespace engine
