#pragma once

#include "engine/assets/picture_source.h"
#include "engine/assets/xml.h"

namespace engine {

// A picture drawn from SVG elements. Boxes here are in SVG units, in which y points down.
class SvgSource : public PictureSource {
 public:
  struct Scale {
    float unitsPerWorldUnit;
    float outlineWidth;
    // Colours may end at the edge of an outline instead of under its middle.
    bool hasInsetFills = false;
  };

  SvgSource(XmlNode content, std::string file, Scale scale);

  // The box around the shapes and their strokes.
  Box Measure() const;
  // The box around what is painted within `area`.
  Box MeasureInk(const Box& area) const;
  // Sets the bounds: the picture is what lies in `box`.
  void Crop(const Box& box, Vec2 pivot);

  Bitmap Rasterize(const RasterRequest& request) const override;
  bool RastersOnAnyThread() const override { return true; }

 private:
  Bitmap Render(const Box& box, const RasterRequest& request) const;
  std::string Elements(float lineWeight) const;

  XmlNode _content;
  std::string _file;
  Scale _scale;
  Box _box;
};

}  // namespace engine
