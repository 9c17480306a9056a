#pragma once

#include <vector>

#include "engine/assets/picture.h"
#include "engine/render/renderer.h"

namespace engine {

// Throws out small pictures that fly, fall and fade. A Vec2 that is no `area` is a range, [least,
// most], from which each particle draws its own value. Lengths are in the object's units.
class ParticleSystem : public Renderer {
 public:
  Picture image;       // Plain squares without one.
  List<Color> colors;  // Each particle takes one of them.
  float rate = 10;     // Particles a second.
  int burst = 0;       // Particles at the start of each round.
  float duration = 1;  // Of a round.
  bool loop = true;
  bool playOnShow = true;
  Vec2 area;  // The size of the box in which they start.
  Vec2 lifetime{1, 1}, speed{1, 1}, size{0.2f, 0.2f};
  Vec2 spin;             // Degrees a second; spinning particles start at any angle.
  float direction = 90;  // Degrees from the x axis.
  float spread = 30;     // The whole width of the fan, in degrees.
  float gravity = 0;     // Negative rises.
  float drag = 0;        // The share of its speed that a particle loses in a second, roughly.
  float endScale = 1;
  float fade = 0.3f;  // The last share of its life, over which a particle fades out.
  bool additive = false;
  bool unscaledTime = false;
  float timeScale = 1;
  FIELDS(Renderer, image, colors, rate, burst, duration, loop, playOnShow, area, lifetime, speed,
         size, spin, direction, spread, gravity, drag, endScale, fade, additive, unscaledTime,
         timeScale)

  // These three reach the systems beneath this one too. Stop lets the particles live out.
  void Play();
  void Stop();
  void Clear();

  void Emit(int count);
  bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(DrawList& list) const override;
  Box LocalBounds() const override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float angle, spin, size, lifetime;
    Color color;
    float age = 0;
  };

  void Begin();
  void Move(float seconds);
  void EmitFor(float seconds);

  std::vector<Particle> _particles;
  bool _isEmitting = false;
  float _roundTime = 0;
  float _owed = 0;  // The fraction of a particle that is due.
};

}  // namespace engine
