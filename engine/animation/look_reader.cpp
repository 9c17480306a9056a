/*
 * Turns data nodes into looks and states, checking names on the way so that a mistake fails at the
 * node that holds it. ReadLook takes the timing itself and hands the remaining keys to ReadEntry,
 * which passes nested values on to the readers of tracks, extras, flip books and colours.
 * ReadStates does the same for a map of states. The stock is held by reference and asked anew each
 * time, so a name must be in it before a look that uses it is read.
 */
#include "engine/animation/look_reader.h"

namespace engine {
namespace {

constexpr float kPageSeconds = 0.15f;
constexpr float kHeldStockSize = 0.6f;
constexpr int kMostCopies = 64;

// One value stands for a list of one.
std::vector<DataNode> OneOrMany(const DataNode& node) {
  return node.IsSequence() || node.IsNull() ? node.Items() : std::vector{node};
}

// The names come from all rigs together, so one that passes may still be absent from the rig in
// use. Puppet copes with that when it binds bones and pieces.
std::string Known(const std::set<std::string, std::less<>>& names, const std::string& name,
                  const DataNode& where, std::string_view kind) {
  if (!names.contains(name)) where.Fail(fmt::format("no rig has a {} '{}'", kind, name));
  return name;
}

float ReadSeconds(const DataNode& node) {
  // Written as a negation so that NaN fails too. Periods end up as divisors in Puppet, so zero
  // must not get through.
  if (!(node.AsFloat() > 0)) node.Fail("expected more than 0 seconds");
  return node.AsFloat();
}

// Keys that are not given leave `keys` as it was.
void ReadTiming(const DataNode& node, Keyframes& keys) {
  if (node["period"]) keys.period = ReadSeconds(node["period"]);
  if (node["loop"]) keys.loop = node["loop"].AsBool();
  if (const DataNode ease = node["ease"]) {
    keys.linear = ease.AsString() == "linear";
    if (!keys.linear && ease.AsString() != "smooth") ease.Fail("expected linear or smooth");
  }
}

void AddTracks(const std::string& bone, std::string_view channel, const DataNode& node,
               Keyframes& keys) {
  // `scale` is listed twice on purpose: it matches both rows and adds two tracks with the same
  // values, one for each axis.
  static constexpr std::pair<std::string_view, float BonePose::*> kChannels[] = {
      {"angle", &BonePose::angle},  {"x", &BonePose::x},        {"y", &BonePose::y},
      {"sx", &BonePose::scaleX},    {"sy", &BonePose::scaleY},  {"scale", &BonePose::scaleX},
      {"scale", &BonePose::scaleY}, {"alpha", &BonePose::alpha}};
  std::vector<float> values;
  for (const DataNode& value : OneOrMany(node)) values.push_back(value.AsFloat());
  // Sample divides by the number of values when it wraps, so an empty list must stop here.
  if (values.empty()) node.Fail("expected a number, or a list of them");

  const size_t before = keys.tracks.size();
  for (const auto& [name, member] : kChannels) {
    if (name == channel) keys.tracks.push_back({bone, member, values});
  }
  // No new track means that no row matched the channel.
  if (keys.tracks.size() == before) node.Fail(fmt::format("there is no channel '{}'", channel));
}

}  // namespace

LookPtr LookReader::ReadLook(const DataNode& node,
                             std::initializer_list<std::string_view> otherKeys) const {
  static constexpr std::string_view kTimingKeys[] = {"period", "loop", "ease"};
  auto look = std::make_shared<PuppetLook>();
  ReadTiming(node, look->keys);
  for (const auto& [key, value] : node.Entries()) {
    if (std::ranges::count(otherKeys, key) || std::ranges::count(kTimingKeys, key)) continue;
    if (!ReadEntry(key, value, *look)) value.Fail(fmt::format("unknown key '{}'", key));
  }
  // Keys added to a motion that plays once play once with it, unless told otherwise.
  if (!look->motions.empty() && !node["loop"]) {
    // The first motion decides. The find cannot miss, since ReadEntry has looked up every name in
    // `motions`.
    look->keys.loop = _stock.motions.find(look->motions.front())->second->keys.loop;
  }
  return look;
}

// Returns false for a key it does not know, and leaves it to ReadLook to fail with the node at
// hand.
bool LookReader::ReadEntry(const std::string& key, const DataNode& value, PuppetLook& look) const {
  if (key == "motion") {
    for (const DataNode& name : OneOrMany(value)) {
      // Called for its check alone. ReadLook and MotionOf later fetch the name without a test of
      // their own.
      Lookup(_stock.motions, name, "motion");
      look.motions.push_back(name.AsString());
    }
  } else if (key == "face") {
    look.face = Lookup(_stock.faces, value, "face");
  } else if (key == "overlay" || key == "wear" || key == "without") {
    for (const DataNode& name : OneOrMany(value)) {
      (key == "without" ? look.without : look.overlays)
          .push_back(Lookup(_stock.overlays, name, "overlay"));
    }
  } else if (key == "parts") {
    for (const auto& [part, image] : value.Entries()) {
      look.parts[Known(_stock.parts, part, image, "part")] = ReadFlipBook(image);
    }
  } else if (key == "image") {
    // Short for a part called `picture`, the one part that `size` applies to.
    look.parts["picture"] = ReadFlipBook(value);
  } else if (key == "size") {
    look.size = value.AsFloat();
  } else if (key == "colors") {
    for (const auto& [name, color] : value.Entries()) {
      look.colors[Known(_stock.colors, name, color, "colour")] = ReadColor(color);
    }
  } else if (key == "tint") {
    look.tint = value.AsColor();
  } else if (key == "bones") {
    for (const auto& [bone, place] : value.Entries()) {
      place.AllowKeys({"at", "angle", "scale"});
      look.bones[Known(_stock.bones, bone, place, "bone")] = ReadPlacement(place);
    }
  } else if (key == "keys") {
    ReadBoneTracks(value, look.keys);
  } else if (key == "extras") {
    for (const DataNode& extra : OneOrMany(value)) look.extras.push_back(ReadExtra(extra, {}));
  } else if (key == "hold") {
    const bool isStock = value.IsScalar() && value.AsString().starts_with("stock/");
    // These are only defaults: ReadExtra lets a mapping override each of them. The stock size goes
    // to a bare `stock/` name, since a mapping is no scalar and starts from 0.
    look.extras.push_back(ReadExtra(value, {.size = isStock ? kHeldStockSize : 0,
                                            .bone = "handR",
                                            .upright = true,
                                            .over = "forearm"}));
  } else {
    return false;
  }
  return true;
}

AnimationStates LookReader::ReadStates(const DataNode& node) const {
  AnimationStates states;
  for (const auto& [name, state] : node.Entries()) {
    AnimationState& added = states[name];
    added.look = ReadLook(state, {"length", "then"});
    if (state["length"]) added.length = ReadSeconds(state["length"]);
    if (const DataNode then = state["then"]) {
      added.then = then.AsString();
      // Looks in the whole node first, so a state may lead to one further down. Otherwise it must
      // be a shared motion.
      if (!node[added.then]) Lookup(_stock.motions, then, "state or motion");
    }
  }
  return states;
}

// A key is BONE or BONE.CHANNEL, where `arms` means both `armL` and `armR`.
void LookReader::ReadBoneTracks(const DataNode& keys, Keyframes& into) const {
  for (const auto& [key, values] : keys.Entries()) {
    const size_t dot = key.find('.');
    const std::string bone = key.substr(0, dot);
    const std::string channel = dot == key.npos ? "angle" : key.substr(dot + 1);
    const std::string singular = bone.substr(0, bone.size() - 1);
    // `arms.x` gives the bone `arms` and the singular `arm`, and counts as a pair because `armL`
    // is known. A bone whose own name ends in s fails that test and is read as itself.
    if (bone.ends_with('s') && _stock.bones.contains(singular + 'L')) {
      for (char side : {'L', 'R'}) AddTracks(singular + side, channel, values, into);
    } else {
      AddTracks(Known(_stock.bones, bone, values, "bone"), channel, values, into);
    }
  }
}

// `extra` comes in with the caller's defaults, and only the keys that are given replace them. The
// placement is the exception: it is read afresh.
Extra LookReader::ReadExtra(const DataNode& node, Extra extra) const {
  if (node.IsMapping() && !node["image"]) node.Fail("expected an image");
  extra.image = ReadFlipBook(node.IsMapping() ? node["image"] : node);
  // A bare value is the image alone, so the defaults stand for the rest.
  if (!node.IsMapping()) return extra;
  node.AllowKeys({"image", "size", "bone", "at", "angle", "scale", "upright", "color", "over",
                  "behind", "keys", "period", "loop", "ease", "phase", "copies", "turn",
                  "stagger"});
  extra.place = ReadPlacement(node);
  ReadTiming(node, extra.keys);
  for (const auto& [key, value] : node.Entries()) {
    if (key == "size") extra.size = value.AsFloat();
    if (key == "bone") extra.bone = Known(_stock.bones, value.AsString(), value, "bone");
    if (key == "upright") extra.upright = value.AsBool();
    if (key == "color") extra.color = ReadColor(value);
    if (key == "over") extra.over = Known(_stock.parts, value.AsString(), value, "part");
    if (key == "behind") extra.behind = value.AsBool();
    if (key == "phase") extra.phase = value.AsFloat();
    // With 0 copies nothing is drawn, and VisitCopies never gets to divide by the count.
    if (key == "copies") extra.copies = Clamp(value.AsInt(), 0, kMostCopies);
    if (key == "turn") extra.turn = value.AsFloat();
    if (key == "stagger") extra.stagger = value.AsBool();
  }
  if (const DataNode keys = node["keys"]) {
    // The tracks need no bone, since they move the extra itself and VisitCopies reads only their
    // channel and values.
    for (const auto& [channel, values] : keys.Entries()) AddTracks({}, channel, values, extra.keys);
  }
  return extra;
}

// Each page is "PICTURE" or "PICTURE SECONDS".
FlipBook LookReader::ReadFlipBook(const DataNode& node) const {
  FlipBook book;
  for (const DataNode& page : OneOrMany(node)) {
    const std::string& text = page.AsString();
    const size_t blank = text.find(' ');
    // `hat 0.5` shows `hat` for half a second, and `hat` alone for 0.15.
    const float seconds = blank == text.npos
                              ? kPageSeconds
                              : ReadSeconds(DataNode::Scalar(text.substr(blank + 1), page));
    book.pages.push_back({FindPicture(DataNode::Scalar(text.substr(0, blank), page)), seconds});
  }
  return book;
}

// A plain name is from the art.svg beside the file or, failing that, from the shared sheets.
Picture LookReader::FindPicture(const DataNode& name) const {
  // An empty picture is skipped when drawing, so a `none` page makes a gap, as in a blink.
  if (name.AsString() == "none") return {};
  const auto shared = _stock.pictures.find(name.AsString());
  if (shared == _stock.pictures.end()) return ReadPicture(name);
  // The name is a shared one by now, and a picture of the same name in the folder's own sheet
  // takes its place.
  if (const auto own = name.Folder() / "art.svg"; std::filesystem::exists(own)) {
    for (const Picture& picture : Picture::LoadSheet(own)) {
      if (picture.Name() == shared->first) return picture;
    }
  }
  return shared->second;
}

// Gives back the name, not the colour, because Puppet::ColorNamed resolves it through the layers.
// That lets a later look repaint what an earlier one refers to.
std::string LookReader::ReadColor(const DataNode& node) const {
  const std::string& color = node.AsString();
  if (!_stock.colors.contains(color) && !Color::Parse(color)) {
    node.Fail(fmt::format("there is no colour '{}'", color));
  }
  return color;
}

}  // namespace engine
