/*
 * Builds particle systems from short scene descriptions, advances the engine's clock, and checks
 * how many particles live, where they reach and how many batches they draw in.
 */
#include "engine/render/particle_system.h"

#include "engine/render/scene_frame.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using ParticleSystemTest = EngineTest;

TEST_F(ParticleSystemTest, ABurstPlaysOnceAndDiesOut) {
  const auto burst =
      Build("ParticleSystem: {burst: 7, rate: 0, loop: false}")->Get<ParticleSystem>();
  burst->Play();
  Advance(0.5);
  EXPECT_EQ(burst->ParticleCount(), 7);
  EXPECT_NEAR(burst->Bounds().max.y, 0.5, 0.05);
  // Now 1.1 seconds in: with no rate and no loop, nothing follows the seven once they die.
  Advance(0.6);
  EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildren) {
  const Ref<Object> scene = Build(R"(
    ParticleSystem: {playOnShow: false}
    /child: {ParticleSystem: {playOnShow: false, rate: 20, lifetime: 9}})");
  const auto parent = scene->Get<ParticleSystem>();
  const auto child = scene->Child(0)->Get<ParticleSystem>();
  Advance(1);
  parent->Play();
  Advance(2);
  parent->Stop();
  Advance(1);
  // 20 a second over the 2 seconds between Play and Stop makes 40. The second after Stop would add
  // 20 more if the child still emitted, and a lifetime of 9 keeps any from dying before the count.
  EXPECT_NEAR(child->ParticleCount(), 40, 1);
  parent->Clear();
  EXPECT_FALSE(child->IsPlaying());
}

// Pieces of other sizes in turn, each with a raster of its own, would each be a batch.
TEST_F(ParticleSystemTest, PiecesOfManySizesShareOneRasterAndSoOneBatch) {
  Build(R"(
    ParticleSystem: {image: content/art/effects#confetto, burst: 60, rate: 0, size: [0.15, 0.3],
                     spin: [-300, 300], area: [4, 4], speed: [0, 0]})");
  Advance(0.1);
  EXPECT_EQ(BuildFrame({540, 960}).batches.size(), 1);
}

}  // namespace
}  // namespace engine
