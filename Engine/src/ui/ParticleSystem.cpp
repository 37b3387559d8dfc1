#include "ui/ParticleSystem.h"

#include "core/SineTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ORX::vesper::particles {
namespace {

float Lerp(float a, float b, float f) { return a + (b - a) * f; }

std::uint32_t Channel(float value) { return std::uint32_t(std::clamp(value, 0.0f, 255.0f)); }

// Truncated towards zero, as the rectangle zones place particles on whole units.
float Whole(float value) { return std::trunc(value); }

} // namespace

float RandomIn(float low, float high) {
    // RAND_MAX is far larger here than the 32767 the effect ranges were tuned with; the
    // fraction is what matters.
    return low + (high - low) * (float(std::rand()) / float(RAND_MAX));
}

bool CParticle::Update(float seconds) {
    age += seconds;
    float t = life > 0.0f ? age / life : 1.0f;
    if (t >= 1.0f) {
        t = 1.0f;
        alive = false;
        died = true;
    }
    speed += velocity * seconds;
    if (angularVelocity != 0.0f) {
        angle += angularVelocity * seconds;
        float s, c;
        FastSinCos(angle, s, c);
        dirX = c;
        dirY = -s;
        rotation = angle;
    }
    position.x += dirX * speed * seconds;
    position.y += dirY * speed * seconds;

    const SColor4* from = &colors[0];
    const SColor4* to = &colors[1];
    float sizeFrom = sizes[0], sizeTo = sizes[1];
    float f = 2.0f * t;
    if (t > 0.5f) {
        from = &colors[1];
        to = &colors[2];
        sizeFrom = sizes[1];
        sizeTo = sizes[2];
        f = 2.0f * (t - 0.5f);
    }
    color = {Lerp(from->r, to->r, f), Lerp(from->g, to->g, f), Lerp(from->b, to->b, f), Lerp(from->a, to->a, f)};
    size = Lerp(sizeFrom, sizeTo, f);
    packed = (Channel(color.a) << 24) | (Channel(color.r) << 16) | (Channel(color.g) << 8) | Channel(color.b);

    // The quad turns about its centre, which sits on the position.
    float s = 0.0f, c = 1.0f;
    if (rotation != 0.0f)
        FastSinCos(rotation, s, c);
    const float h = size * 0.5f;
    const float local[8] = {-h, -h, h, -h, -h, h, h, h};
    for (int i = 0; i < 4; ++i) {
        const float x = local[2 * i], y = local[2 * i + 1];
        corners[2 * i] = x * c - y * s + position.x;
        corners[2 * i + 1] = x * s + y * c + position.y;
    }
    return died;
}

void CParticleSystem::Allocate(int count) {
    count = std::max(count, 0);
    m_pool.assign(std::size_t(count), CParticle());
    m_pool.shrink_to_fit();
    m_count = count;
    m_live = 0;
}

void CParticleSystem::SetParticlesCount(int count) { m_count = std::clamp(count, 0, Capacity()); }

void CParticleSystem::Play(float seconds) {
    m_playTime = seconds;
    m_stopped = false;
    m_accumulator = 0.0f;
}

void CParticleSystem::Stop() {
    m_stopped = true;
    m_accumulator = 0.0f;
}

void CParticleSystem::KillParticles() {
    for (CParticle& particle : m_pool)
        particle.alive = false;
    m_live = 0;
}

void CParticleSystem::Emit(float seconds, int count) {
    if (m_stopped && count == -1)
        return;
    m_accumulator = count == -1 ? m_params.rate * seconds + m_accumulator : float(count);
    if (m_accumulator < 1.0f)
        return;
    // The walk stops only once nothing is owed, so 3.7 owed births four; a full pool keeps
    // the rest owed for the next call.
    for (int i = 0; i < m_count; ++i) {
        CParticle& particle = m_pool[std::size_t(i)];
        if (!particle.alive) {
            ++m_live;
            Start(particle);
            m_accumulator -= 1.0f;
        }
        if (m_accumulator <= 0.0f) {
            m_accumulator = 0.0f;
            return;
        }
    }
}

Vector CParticleSystem::ZonePosition(float angle) const {
    const Vector& pt = m_emissionPoint;
    const std::array<float, 4>& p = m_params.zoneParams;
    const std::array<float, 4>& h = m_params.zoneHalf;
    switch (m_params.zone) {
    case ZONE_CIRCLE: {
        const float r = RandomIn(p[0], p[1]);
        return {pt.x + std::cos(angle) * r, pt.y - std::sin(angle) * r, 0.0f};
    }
    case ZONE_OVAL: {
        const float x = pt.x + std::cos(angle) * RandomIn(p[2], p[3]);
        return {x, pt.y - std::sin(angle) * RandomIn(p[0], p[1]), 0.0f};
    }
    case ZONE_RECTANGLE: {
        const float x = Whole(pt.x + RandomIn(-h[0], h[0]));
        return {x, Whole(pt.y + RandomIn(-h[1], h[1])), 0.0f};
    }
    case ZONE_RECTANGLE_BORDER: {
        // h[0], h[1] are the inner half extents, h[2], h[3] the outer ones.
        float x = 0.0f, y = 0.0f;
        switch (std::rand() % 4) {
        case 0:
            x = RandomIn(-h[2], h[2]);
            y = RandomIn(-h[3], -h[1]);
            break;
        case 1:
            x = RandomIn(-h[2], h[2]);
            y = RandomIn(h[1], h[3]);
            break;
        case 2:
            x = RandomIn(-h[2], -h[0]);
            y = RandomIn(-h[3], h[3]);
            break;
        default:
            x = RandomIn(h[0], h[2]);
            y = RandomIn(-h[3], h[3]);
            break;
        }
        return {Whole(x + pt.x), Whole(y + pt.y), 0.0f};
    }
    default: return pt;
    }
}

void CParticleSystem::Start(CParticle& particle) {
    const SEffectParams& p = m_params;
    // The draw order is part of the effect: a seeded run replays the same particles.
    const float angle = p.angle.Draw();
    const Vector position = ZonePosition(angle);
    const float birth = p.size[0].Draw();
    const float half = p.size[1].Draw();
    const float death = p.size[2].Draw();
    const float angularVelocity = p.angularVelocity.Draw();
    const float velocity = p.velocity.Draw();
    const float speed = p.speed.Draw();
    const float life = p.life.Draw();

    particle.age = 0.0f;
    particle.life = life;
    particle.colors = {p.startColor, p.midColor, p.endColor};
    particle.angle = angle;
    particle.dirX = std::cos(angle);
    particle.dirY = -std::sin(angle);
    // A reused slot must not keep the turn of the particle that lived in it before.
    particle.rotation = 0.0f;
    particle.speed = speed;
    particle.velocity = velocity;
    particle.angularVelocity = angularVelocity;
    particle.sizes = {birth, half, death};
    particle.position = position;
    particle.died = false;
    particle.alive = true;
    // A particle without a life ends in the step that builds it; the live count must agree.
    if (particle.Update(0.0f))
        --m_live;
}

void CParticleSystem::Update(float seconds) {
    if (m_playTime > 0.0f) {
        m_playTime -= seconds;
        if (m_playTime <= 0.0f) {
            m_playTime = 0.0f;
            Stop();
        }
    }
    if (m_live > 0) {
        // Slots past a lowered pool size still finish their lives.
        for (CParticle& particle : m_pool)
            if (particle.alive && particle.Update(seconds))
                --m_live;
    }
    Emit(seconds, -1);
}

} // namespace ORX::vesper::particles
