/*
 * Turns picture names into handles and keeps what stands behind them open for reuse. Load sends
 * stock names to a shelf and all others to a map of sheets, both held through Global; a sheet cuts
 * and caches its pictures itself. Bitmaps and pixel streams are wrapped in sources of their own,
 * which nothing here caches. UnloadUnusedAssets goes by reference counts, so whatever is still
 * held survives it.
 */
#include "engine/assets/picture.h"

#include <fmt/format.h>

#include <map>
#include <optional>

#include "engine/assets/cairo_canvas.h"
#include "engine/assets/picture_source.h"
#include "engine/assets/pixel_stream.h"
#include "engine/assets/sheet.h"
#include "engine/assets/stock.h"
#include "engine/assets/unused_assets.h"
#include "engine/base/data_node.h"
#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "engine/scene/expansion.h"

namespace engine {
namespace {

constexpr std::string_view kStockPrefix = "stock/";
constexpr std::string_view kDefaultSheet = "art";

class OpenSheets {
 public:
  Sheet& Get(const std::filesystem::path& file) {
    // Normalised, so that "a/../b.svg" and "b.svg" share one sheet. Two sheets of one file would
    // give pictures that compare unequal.
    const std::string path = AssetPath(file).lexically_normal();
    if (!_sheets.contains(path) && !std::filesystem::is_regular_file(path)) {
      throw ArgumentError(fmt::format("there is no sheet {}", ShortAssetPath(path)));
    }
    // try_emplace parses the file only for a new key. If the Sheet constructor throws, no entry is
    // left and the next call reads the file again. References into a std::map stay valid when
    // others are added.
    return _sheets.try_emplace(path, path).first->second;
  }

  // The game's own sheets are shared by every level, and were read and cut again after each; those
  // of a level go with it. Their pictures that nothing holds go either way, and so their textures.
  int CloseUnused() {
    // The closing slash keeps a neighbour such as "content2/" from counting as shared.
    const std::string shared = AssetPath("content").lexically_normal().string() + '/';
    int closed = 0;
    for (auto open = _sheets.begin(); open != _sheets.end();) {
      if (open->first.starts_with(shared)) {
        open->second.ForgetUnused();
      } else if (!open->second.IsInUse()) {
        // erase already returns the next entry, so this branch must skip the ++open below.
        open = _sheets.erase(open);
        ++closed;
        continue;
      }
      ++open;
    }
    return closed;
  }

 private:
  std::map<std::string, Sheet> _sheets;
};

// Made on first use: reading its list takes a while.
class StockShelf {
 public:
  Stock& Get() {
    if (!_stock) _stock.emplace();
    return *_stock;
  }
  // Does not go through Get, which would read the whole list just to forget nothing.
  int ForgetUnused() { return _stock ? _stock->ForgetUnused() : 0; }

 private:
  std::optional<Stock> _stock;
};

class BitmapSource : public PictureSource {
 public:
  explicit BitmapSource(Bitmap bitmap) : _bitmap(std::move(bitmap)) {}

  Bitmap Rasterize(const RasterRequest& request) const override {
    Bitmap result = request.BlankBitmap();
    const CairoContext cairo = DrawOn(result);
    // Moved before scaling, so the margin stays in pixels of the result. A bitmap 10 pixels wide,
    // asked for at width 40 with margin 3, is drawn 4 times as large from x = 3. The 1.0 keeps the
    // ratio from being an integer division.
    cairo_translate(cairo.get(), request.margin, request.margin);
    cairo_scale(cairo.get(), 1.0 * request.width / _bitmap.Width(),
                1.0 * request.height / _bitmap.Height());
    // The surface is a temporary, but cairo keeps a reference to it, and its pixels stay in
    // _bitmap until the paint is done.
    cairo_set_source_surface(cairo.get(), SurfaceOf(_bitmap).get(), 0, 0);
    cairo_paint(cairo.get());
    return result;
  }

 private:
  Bitmap _bitmap;
};

}  // namespace

Picture Picture::Load(std::string_view name, const std::filesystem::path& folder) {
  if (name.starts_with(kStockPrefix))
    return Global<StockShelf>().Get().Get(name.substr(kStockPrefix.size()));
  const size_t hash = name.find('#');
  std::string sheet(hash == name.npos ? kDefaultSheet : name.substr(0, hash));
  if (!sheet.ends_with(".svg")) sheet += ".svg";
  // Names under these two roots ignore `folder`, so a sheet beside the caller cannot be reached by
  // a path that starts like them.
  const bool isFromRoot = sheet.starts_with("content/") || sheet.starts_with("levels/");
  return Global<OpenSheets>()
      .Get(isFromRoot ? std::filesystem::path(sheet) : folder / sheet)
      .Get(hash == name.npos ? name : name.substr(hash + 1));
}

std::vector<Picture> Picture::LoadSheet(const std::filesystem::path& file) {
  return Global<OpenSheets>().Get(file).All();
}

int UnloadUnusedAssets() {
  // Call this once the old handles are gone: a single held picture keeps its whole level sheet
  // open. Pictures dropped from shared sheets are not in the sum.
  return Global<OpenSheets>().CloseUnused() + Global<StockShelf>().ForgetUnused() +
         ForgetFolderTemplates();
}

Picture Picture::FromBitmap(Bitmap bitmap, Vec2 size) {
  // Each call makes a new source, and handles compare by source, so two pictures of equal bitmaps
  // are unequal.
  auto source = std::make_shared<BitmapSource>(std::move(bitmap));
  source->bounds = Box::Around({}, size);
  return Picture(std::move(source));
}

namespace {

class StreamSource final : public PictureSource {
 public:
  explicit StreamSource(std::shared_ptr<const PixelStream> stream) : _stream(std::move(stream)) {}
  // Only for what draws no stream, such as a contact sheet.
  Bitmap Rasterize(const RasterRequest&) const override {
    // A copy, as the swap works in place and the stream is shared. It has the size of the frame,
    // whatever the request asks for.
    Bitmap pixels = _stream->Pixels();
    if (_stream->IsSwapped()) SwapRedAndBlue(pixels);
    return pixels;
  }
  std::shared_ptr<const PixelStream> Stream() const override { return _stream; }

 private:
  std::shared_ptr<const PixelStream> _stream;
};

}  // namespace

Picture StreamPicture(std::shared_ptr<const PixelStream> stream, Vec2 size) {
  auto source = std::make_shared<StreamSource>(std::move(stream));
  source->name = "video";
  source->bounds = Box::Around({}, size);
  return Picture(std::move(source));
}

// An empty handle answers with defaults here and in the next two. The view points into the source,
// so it must not outlive the last handle.
std::string_view Picture::Name() const { return _source ? _source->name : std::string_view(); }
Box Picture::Bounds() const { return _source ? _source->bounds : Box(); }
Insets Picture::Slice() const { return _source ? _source->slice : Insets(); }

Picture ReadPicture(const DataNode& name) {
  if (name.IsNull()) return {};
  try {
    return Picture::Load(name.AsString(), name.Folder());
  } catch (const ArgumentError& error) {
    // An ArgumentError means that the name is wrong, so it is reported where the name stands.
    name.Fail(error.what());
  }
}

}  // namespace engine
