#pragma once

#include "core/Types.h"

#include <array>
#include <vector>

namespace ORX::vesper::particles {

// A uniform value in [low, high] from std::rand, whichever end is larger.
float RandomIn(float low, float high);

struct SColor4 {
    float r = 255.0f;
    float g = 255.0f;
    float b = 255.0f;
    float a = 255.0f;
};

struct SRange {
    float low = 0.0f;
    float high = 0.0f;
    float Draw() const { return RandomIn(low, high); }
};

enum ZoneType { ZONE_POINT = 0, ZONE_CIRCLE = 1, ZONE_OVAL = 2, ZONE_RECTANGLE = 3, ZONE_RECTANGLE_BORDER = 4 };

// Everything an effect file sets; every new particle draws its own values from these ranges.
struct SEffectParams {
    SRange speed;           // units per second
    SRange velocity;        // change of speed per second
    SRange angularVelocity; // radians per second
    SRange life;            // seconds
    SRange angle;           // emission direction, radians
    SColor4 startColor, midColor, endColor;
    float rate = 0.0f;          // particles per second, a whole number
    std::array<SRange, 3> size; // at birth, half life and death
    int zone = ZONE_POINT;
    std::array<float, 4> zoneParams{}; // circle and oval radii as read
    std::array<float, 4> zoneHalf{};   // rectangle half extents
};

// One pool slot. Its quad is kept in the emitter's space, so moving the emitter moves it.
struct CParticle {
    bool alive = false;
    bool died = false; // set by the update in which it expired
    float age = 0.0f;
    float life = 0.0f;
    std::array<SColor4, 3> colors; // birth, half life, death
    std::array<float, 3> sizes{8.0f, 8.0f, 0.0f};
    float angle = 0.0f;
    float dirX = 1.0f;
    float dirY = 0.0f;
    float speed = 0.0f;
    float velocity = 0.0f;
    float angularVelocity = 0.0f;
    float rotation = 0.0f; // of the quad, radians
    Vector position;
    SColor4 color;
    Color packed = 0xFFFFFFFF;
    float size = 0.0f;
    // Corners (0,0), (size,0), (0,size), (size,size) turned about the centre and placed at the
    // position: x, y pairs in that order.
    std::array<float, 8> corners{};

    // Advances the particle and rebuilds its quad; true when it expired in this step.
    bool Update(float seconds);
};

// The pool and the emission rules of one emitter, with no texture, widget or renderer in it.
// The pool is allocated by Allocate only; nothing else allocates.
class CParticleSystem {
public:
    // Drops every particle and makes a pool of `count` slots (negative counts as 0).
    void Allocate(int count);
    int Capacity() const { return int(m_pool.size()); }
    // The pool size the emission walks; never more than was allocated.
    int GetParticlesCount() const { return m_count; }
    void SetParticlesCount(int count);

    SEffectParams& Params() { return m_params; }
    const SEffectParams& Params() const { return m_params; }
    // Where particles are born, in the emitter's space.
    Vector& EmissionPoint() { return m_emissionPoint; }

    // `seconds` above 0 stops the emission after that long; 0 plays until Stop.
    void Play(float seconds);
    // Live particles finish their lives.
    void Stop();
    // A burst now, whether playing or not; it replaces whatever an earlier burst still owed.
    void Shoot(int count) { Emit(0.0f, count); }
    void KillParticles();
    void ClearAccumulator() { m_accumulator = 0.0f; }
    // count -1 is the regular emission of `seconds`; anything else is a burst of that many.
    void Emit(float seconds, int count);
    void Update(float seconds);

    bool IsStopped() const { return m_stopped; }
    float GetPlayTime() const { return m_playTime; }
    float GetAccumulator() const { return m_accumulator; }
    int GetLiveCount() const { return m_live; }
    const std::vector<CParticle>& Particles() const { return m_pool; }

private:
    void Start(CParticle& particle);
    Vector ZonePosition(float angle) const;

    std::vector<CParticle> m_pool;
    int m_count = 0;
    bool m_stopped = true;
    float m_playTime = 0.0f;
    float m_accumulator = 0.0f;
    int m_live = 0;
    SEffectParams m_params;
    Vector m_emissionPoint;
};

} // namespace ORX::vesper::particles
