#pragma once

#include "engine/animation/look.h"

namespace engine {

class DataNode;

// A cut-out skeleton: bones, parents first, and the slots that show parts on them, back to front.
struct Rig {
  static constexpr int kNoBone = -1;

  struct Bone {
    std::string name;
    int parent = kNoBone;
    Placement rest;
    bool mirror = false;  // So that a left limb takes the pictures and angles of the right one.
  };
  struct Slot {
    std::string part;
    int bone = 0;
    std::string color;
  };

  std::vector<Bone> bones;
  std::vector<Slot> slots;
  LookPtr look;
  std::map<std::string, LookPtr, std::less<>> motions;

  // Reads the bones and slots. Throws ContentError.
  static Rig ReadSkeleton(const DataNode& node);
  int FindBone(std::string_view name) const;
};

// Reads `at`, `angle` and `scale`, leaving what is not given.
Placement ReadPlacement(const DataNode& node, Placement place = {});

}  // namespace engine
