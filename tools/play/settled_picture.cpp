#include "tools/play/settled_picture.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/render/particle_system.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_node.h"
#include "game/level/stage/card.h"
#include "game/level/tools/dragger.h"
#include "tools/play/alike.h"
#include "tools/play/card_check.h"
#include "tools/play/ink.h"

namespace pondero::play {
namespace {

// Still for so many frames, within so much, it has settled.
constexpr int kSettledFrames = 30;
constexpr float kStill = 0.005f;
// Of the ink of what decided, the share that one picture drawn over it may hide.
constexpr float kMostHidden = 0.8f;

bool IsShown(const Ref<Renderer>& renderer) {
  return renderer->IsActiveAndEnabled() && !renderer->forcedOff && renderer->color.a > 0 &&
         !renderer->LocalBounds().IsEmpty();
}

// Particles drift over what they cover, and a mask draws nothing of its own.
bool DrawsOutline(const Renderer& renderer) {
  return !ComponentCast<const ParticleSystem>(renderer) &&
         !ComponentCast<const SpriteMask>(renderer);
}

float Area(const Box& box) { return box.IsEmpty() ? 0 : box.Width() * box.Height(); }

// Each box holds most of the other, as a basket's front and back do.
bool AreFrontAndBack(const Box& a, const Box& b) {
  constexpr float kMost = 0.7f;
  const float shared = Area(a.Intersection(b));
  return shared >= kMost * Area(a) && shared >= kMost * Area(b);
}

bool IsNear(const Box& a, const Box& b) {
  return Distance(a.min, b.min) <= kStill && Distance(a.max, b.max) <= kStill;
}

std::string_view Outcome(bool isComplete) { return isComplete ? "won" : "lost"; }

}  // namespace

std::string SettledPicture::PathOf(const Ref<Object>& object) const {
  return object->Path().substr(_stage->Parent() ? _stage->Parent()->Path().size() + 1 : 0);
}

void SettledPicture::Begin(const Ref<Object>& stage) {
  _stage = stage;
  _isComplete.reset();
  _decider = {};
  _isHiddenJudged = false;
  _seen.clear();
  _cutAtStart.clear();
  _shownAtStart.clear();
  _scrolled.clear();
  if (!stage) return;
  // What the card's edge cuts as the stage begins is its own affair, and what lies wholly beyond
  // it is on its way in, as what a scrolling scene brings.
  const Affine toStage = stage->LocalToWorld().Inverse();
  for (const Ref<Renderer>& renderer : stage->GetAllInChildren<Renderer>()) {
    if (!IsShown(renderer)) continue;
    _shownAtStart.insert(renderer);
    const Box box = (toStage * renderer->LocalToWorld()).Bounds(renderer->LocalBounds());
    if (!box.Overlaps(StageCard::kBox) || CutByCard(renderer, toStage))
      _cutAtStart.insert(PathOf(renderer->GetObject()));
  }
}

void SettledPicture::Decide(bool isComplete, const Ref<Object>& decider) {
  if (_isComplete) return;
  _isComplete = isComplete;
  _decider = decider;
}

void SettledPicture::Track(const Ref<Renderer>& renderer, const Affine& toStage) {
  const Box box = (toStage * renderer->LocalToWorld()).Bounds(renderer->LocalBounds());
  const float alpha = renderer->color.a;
  const auto [place, isNew] = _seen.try_emplace(renderer, Seen{box, alpha});
  Seen& seen = place->second;
  // Still next to where it began to keep still, not only next to the frame before: a bird that
  // glides slowly off, or a picture that fades, has not settled.
  if (!isNew && IsNear(seen.box, box) && std::abs(seen.alpha - alpha) <= kStill) {
    ++seen.still;
    return;
  }
  seen = {box, alpha, 0};
}

bool SettledPicture::IsSettled(const Ref<Renderer>& renderer) const {
  const auto seen = _seen.find(renderer);
  return seen != _seen.end() && seen->second.still >= kSettledFrames;
}

void SettledPicture::NoteScrolling() {
  std::set<Ref<Object>> asked;
  for (const Ref<Renderer>& renderer : _stage->GetAllInChildren<Renderer>()) {
    for (Ref<Object> on = renderer->GetObject(); on && on != _stage; on = on->Parent()) {
      if (!asked.insert(on).second) break;
      if (IsMovedForEver(on)) _scrolled.insert(on);
    }
  }
}

bool SettledPicture::IsCarriedByScroll(const Ref<Object>& object) const {
  for (Ref<Object> on = object; on && on != _stage; on = on->Parent()) {
    if (const Ref<Dragger> dragger = on->Get<Dragger>()) {
      const bool local = dragger->autoResetSpace == Dragger::Space::Local;
      const Vec3 here = local ? on->LocalPosition() : on->Position();
      if (dragger->IsDragging() || Distance(here, dragger->InitialPosition()) > kStill)
        return false;
    }
    if (_scrolled.contains(on)) return true;
  }
  return false;
}

bool SettledPicture::IsInHand(const Ref<Object>& object) const {
  for (Ref<Object> on = object; on && on != _stage; on = on->Parent()) {
    if (const Ref<Dragger> dragger = on->Get<Dragger>(); dragger && dragger->IsDragging())
      return true;
  }
  return false;
}

std::vector<SettledPicture::Amiss> SettledPicture::Look() {
  std::vector<Amiss> found;
  if (!_stage || !_stage->IsActiveInHierarchy()) return found;
  // The scroll stops as the stage is decided: what it carried is noted while it runs.
  if (!_isComplete) NoteScrolling();
  if (!_isComplete) return found;
  const Affine toStage = _stage->LocalToWorld().Inverse();
  const auto renderers = _stage->GetAllInChildren<Renderer>();
  for (const Ref<Renderer>& renderer : renderers) {
    if (!IsShown(renderer)) {
      _seen.erase(renderer);
      continue;
    }
    Track(renderer, toStage);
    // Judged once, as it settles.
    if (_seen[renderer].still != kSettledFrames) continue;
    const std::string path = PathOf(renderer->GetObject());
    if (_cutAtStart.contains(path) || IsCarriedByScroll(renderer->GetObject())) continue;
    // Still in the player's hand as the stage is decided, as the sun held beside the balloon, it
    // lies where the finger holds it, which the drag lets reach a quarter past the card's edge;
    // let go, it eases onto the card.
    if (IsInHand(renderer->GetObject())) continue;
    const std::optional<Box> cut = CutByCard(renderer, toStage);
    if (!cut || !_named.insert(fmt::format("{} {}", *_isComplete, path)).second) continue;
    found.push_back(
        {fmt::format("in the {} picture, {} rests beyond the card's edge (x {:.2f} to {:.2f}, y "
                     "{:.2f} to {:.2f})",
                     Outcome(*_isComplete), path, cut->min.x, cut->max.x, cut->min.y, cut->max.y),
         fmt::format("expect on card \"{}\"", path)});
  }
  if (std::optional<Amiss> hidden = Hidden()) found.push_back(std::move(*hidden));
  return found;
}

// What decided, once settled, with most of its ink under the ink of one picture drawn over it.
std::optional<SettledPicture::Amiss> SettledPicture::Hidden() {
  if (_isHiddenJudged || !_decider || !_decider->IsActiveInHierarchy()) return {};
  std::optional<Box> drawn;
  std::vector<int> top, bottom;
  bool isFirst = true;
  std::vector<Vec2> ink;
  for (const Ref<Renderer>& renderer : _decider->GetAllInChildren<Renderer>()) {
    if (!IsShown(renderer)) continue;
    if (!IsSettled(renderer)) return {};
    drawn = drawn ? drawn->Including(renderer->Bounds()) : renderer->Bounds();
    const std::vector<int> rank = DrawRank(renderer->GetObject());
    top = std::max(top, rank);
    bottom = isFirst ? rank : std::min(bottom, rank);
    isFirst = false;
    const Ink own(renderer);
    ink.insert(ink.end(), own.Points().begin(), own.Points().end());
  }
  if (!drawn || ink.empty()) return {};
  _isHiddenJudged = true;
  const auto renderers = _stage->GetAllInChildren<Renderer>();
  // Drawn over its back too, it lies in what the cover is the front of, as an apple in a basket:
  // the cover's holder draws behind it, or a picture behind it takes up the cover's place, as a
  // heap of rice under the rice's front.
  const auto isFrontOfWhatHoldsIt = [&](const Ref<Renderer>& cover) {
    const Ref<Object> holder = cover->GetObject()->Parent();
    return std::ranges::any_of(renderers, [&](const Ref<Renderer>& back) {
      if (back == cover || !IsShown(back) || back->GetObject()->IsInside(_decider) ||
          DrawRank(back->GetObject()) >= bottom)
        return false;
      return (holder && holder != _stage && back->GetObject()->IsInside(holder)) ||
             AreFrontAndBack(cover->Bounds(), back->Bounds());
    });
  };
  for (const Ref<Renderer>& renderer : renderers) {
    if (!IsShown(renderer) || renderer->GetObject()->IsInside(_decider) || !IsSettled(renderer))
      continue;
    const Box over = renderer->Bounds();
    if (IsScenery(over) || !over.Overlaps(*drawn) || DrawRank(renderer->GetObject()) <= top)
      continue;
    // Specks that drift over it, a mask that draws nothing, or one of a pile of its like hide
    // nothing that the player misses. Nor does a picture that the stage brought up over it since
    // the attempt began, as the rice's front shown as the laptop sinks into the rice: what is put
    // in last drawn behind lies under what was there all along.
    if (!DrawsOutline(*renderer) || AreAlike(renderer->GetObject(), _decider) ||
        !_shownAtStart.contains(renderer) || isFrontOfWhatHoldsIt(renderer))
      continue;
    const Ink overInk(renderer);
    const auto hidden =
        std::ranges::count_if(ink, [&](Vec2 point) { return overInk.Covers(point); });
    if (static_cast<float>(hidden) < kMostHidden * static_cast<float>(ink.size())) continue;
    const std::string what = PathOf(_decider), cover = PathOf(renderer->GetObject());
    if (!_named.insert(fmt::format("{} {} behind", *_isComplete, what)).second) return {};
    return Amiss{fmt::format("in the {} picture, {}, which decided it, is drawn behind {}",
                             Outcome(*_isComplete), what, cover),
                 fmt::format("expect clear \"{}\" \"{}\"", what, cover)};
  }
  return {};
}

}  // namespace pondero::play
