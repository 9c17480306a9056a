#include "engine/render/particle_system.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr int kMostParticles = 1000;
// Particles take the raster of the largest of them, but none is drawn more than this many times
// smaller than its raster, where its outline would fall between the pixels.
constexpr float kMostShrinkage = 2;

float Within(Vec2 range) { return Random::Range(range.x, range.y); }
float Around(float width) { return Random::Range(-width / 2, width / 2); }

}  // namespace

void ParticleSystem::Play() {
  for (const auto& system : GetAllInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
  for (const auto& system : GetAllInChildren<ParticleSystem>(Inactive::Include))
    system->_isEmitting = false;
}

void ParticleSystem::Clear() {
  for (const auto& system : GetAllInChildren<ParticleSystem>(Inactive::Include))
    system->_particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (count = std::min(count, kMostParticles - ParticleCount()); count > 0; --count) {
    const Vec2 heading = Vec2(1, 0).Rotated(direction + Around(spread));
    _particles.push_back({.position = {Around(area.x), Around(area.y)},
                          .velocity = heading * Within(speed),
                          .angle = spin == Vec2() ? 0 : Around(360),
                          .spin = Within(spin),
                          .size = Within(size),
                          .lifetime = Within(lifetime),
                          .color = colors.empty() ? Color::White() : Random::Pick(colors)});
  }
}

void ParticleSystem::OnEnable() {
  if (playOnShow) Begin();
}

void ParticleSystem::OnDisable() {
  _isEmitting = false;
  _particles.clear();
}

void ParticleSystem::Update() {
  const float seconds = (unscaledTime ? Time::UnscaledDelta() : Time::Delta()) * timeScale;
  Move(seconds);
  if (_isEmitting) EmitFor(seconds);
}

// Playing what has only just begun, as showing it does, must not double its burst.
void ParticleSystem::Begin() {
  if (_isEmitting && (loop || _roundTime == 0) && !_particles.empty()) return;
  _isEmitting = true;
  _roundTime = _owed = 0;
  Emit(burst);
}

void ParticleSystem::Move(float seconds) {
  const float kept = std::exp(-drag * seconds);
  for (Particle& particle : _particles) {
    particle.velocity = (particle.velocity - Vec2(0, gravity * seconds)) * kept;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
  }
  std::erase_if(_particles,
                [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitFor(float seconds) {
  float due = 0;
  _owed = std::modf(_owed + rate * seconds, &due);
  Emit(static_cast<int>(Clamp(due, 0, kMostParticles)));
  _roundTime += seconds;
  if (_roundTime < duration) return;
  _roundTime = 0;
  _isEmitting = loop;
  if (loop) Emit(burst);
}

void ParticleSystem::Draw(DrawList& list) const {
  for (const Particle& particle : _particles) {
    const float progress = InverseLerp(0, particle.lifetime, particle.age);
    const float opacity = fade > 0 ? Clamp01((1 - progress) / fade) : 1;
    const Color tint = color * particle.color;
    // One box for all, scaled to each, and one raster for all, that of the largest: pieces of
    // other sizes in turn would each be a batch of their own.
    const float scale = particle.size / std::max(size.x, size.y) * Lerp(1.f, endScale, progress);
    const float largest = std::max(1.f, endScale);
    list.Add({.picture = image,
              .transform = LocalToWorld() * Affine::Pose(particle.position, {0, 0, particle.angle},
                                                         Vec3::All(scale)),
              .rect = Box::Around({}, SpriteSize(std::max(size.x, size.y)).Of(image)),
              .color = tint.WithAlpha(tint.a * opacity),
              .additive = additive},
             scale > 0 ? std::min(largest / scale, kMostShrinkage) : 1);
  }
}

Box ParticleSystem::LocalBounds() const {
  Box bounds = Box::Around({}, area);
  for (const Particle& particle : _particles) bounds = bounds.Including(particle.position);
  return bounds;
}

REGISTER_COMPONENT(ParticleSystem);

}  // namespace engine
