/*
 * Reads places, anchors and margins of UI boxes from data nodes. Spot and Anchors share
 * ReadAnchors, which takes numbers or a name from the table, while Margins reads numbers only, in
 * an order of its own.
 */
#include "engine/ui/anchors.h"

namespace engine {
namespace {

// y counts upwards, so top is 1. Equal corners make a spot, differing ones a stretch: fill-x spans
// the width at half height.
constexpr std::pair<std::string_view, Anchors> kNamedAnchors[] = {
    {"top-left", Anchors::At({0, 1})},     {"top", Anchors::At({0.5f, 1})},
    {"top-right", Anchors::At({1, 1})},    {"left", Anchors::At({0, 0.5f})},
    {"center", Anchors::At({0.5f, 0.5f})}, {"right", Anchors::At({1, 0.5f})},
    {"bottom-left", Anchors::At({0, 0})},  {"bottom", Anchors::At({0.5f, 0})},
    {"bottom-right", Anchors::At({1, 0})}, {"fill", Anchors::Fill()},
    {"fill-x", {{0, 0.5f}, {1, 0.5f}}},    {"fill-y", {{0.5f, 0}, {0.5f, 1}}},
    {"fill-top", {{0, 1}, {1, 1}}},        {"fill-bottom", {{0, 0}, {1, 0}}},
    {"fill-left", {{0, 0}, {0, 1}}},       {"fill-right", {{1, 0}, {1, 1}}},
};

bool HasFourItems(const DataNode& node) { return node.IsSequence() && node.Items().size() == 4; }

Anchors ReadAnchors(const DataNode& node) {
  // Must come first, as any other sequence is read as a Vec2.
  if (HasFourItems(node)) {
    const auto& items = node.Items();
    return {{items[0].AsFloat(), items[1].AsFloat()}, {items[2].AsFloat(), items[3].AsFloat()}};
  }
  if (node.IsSequence()) return Anchors::At(node.AsVec2());
  for (const auto& [name, anchors] : kNamedAnchors) {
    if (name == node.AsString()) return anchors;
  }
  node.Fail(fmt::format("'{}' is no place like center, top-left or fill", node.AsString()));
}

}  // namespace

void FieldTraits<Spot>::Read(Spot& field, const DataNode& node, const FieldContext&) {
  const Anchors anchors = ReadAnchors(node);
  // Refuses stretches such as fill, but [0, 1, 0, 1] passes as top-left.
  if (anchors.min != anchors.max) node.Fail("expected a single spot, such as center or top-left");
  field = anchors.min;
}

void FieldTraits<Anchors>::Read(Anchors& field, const DataNode& node, const FieldContext&) {
  field = ReadAnchors(node);
}

void FieldTraits<Margins>::Read(Margins& field, const DataNode& node, const FieldContext&) {
  if (HasFourItems(node)) {
    const auto& items = node.Items();
    // The file goes left, top, right, bottom: [1, 2, 3, 4] gives low (1, 4) and high (3, 2).
    field = {{items[0].AsFloat(), items[3].AsFloat()}, {items[2].AsFloat(), items[1].AsFloat()}};
  } else {
    // Both sides get the same: [8, 4] makes a Total of (16, 8).
    field = {node.AsVec2(), node.AsVec2()};
  }
}

}  // namespace engine
