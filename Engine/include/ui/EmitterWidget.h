#pragma once

#include "platform/Mesh.h"
#include "resources/ResourcesManager.h"
#include "platform/Texture.h" // TextureResource.h needs the complete type
#include "resources/TextureResource.h"
#include "ui/BaseWidget.h"
#include "ui/ParticleSystem.h"

#include <array>
#include <string>

namespace ORX {
class CTexture;
}

namespace ORX::vesper::particles {

// Layout type "particle": emits and draws a fixed pool of textured squares described by an
// effect file. Particles live in the emitter's space and follow it when it or its parents move.
class CEmmiterWidget : public ui::CBaseWidget {
public:
    // Larger pools (from an effect file or a script) are cut to this; a damaged count must not
    // exhaust memory.
    static constexpr int kMaxParticles = 65536;

    void OnCreate() override;
    // `path` (effect file), `play_from_start`, `play_time` (seconds).
    void ParseAttributes(const pugi::xml_node& element) override;
    // The base update is not run: an emitter's own children stay still.
    ui::ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool) const override { return false; }
    bool UpdatesChildren() const override { return false; }
    double OwnNextFrameIn() const override;
    int DrawSelf(CRenderState& state) override;

    // Loads an effect and leaves the emitter stopped.
    void LoadEffect(const std::string& path);
    // A new pool of `count` particles drawn with this picture file (not an atlas sprite).
    void CreateParticles(int count, const std::string& texture);

    void Play(float seconds) { m_system.Play(seconds); }
    void Stop() { m_system.Stop(); }
    void Shoot(int count) { m_system.Shoot(count); }
    void KillParticles() { m_system.KillParticles(); }
    virtual int GetParticlesCount() const { return m_system.GetParticlesCount(); }
    // Never more than the pool that was allocated.
    virtual void SetParticlesCount(int count) { m_system.SetParticlesCount(count); }

    // Where particles are born, in the emitter's space; game code and the particle move
    // actions write it.
    Vector& EmissionPoint() { return m_system.EmissionPoint(); }
    CParticleSystem& System() { return m_system; }
    const CParticleSystem& System() const { return m_system; }
    CTexture* GetTexture() const { return m_texture; }
    // The last quads submitted, in design units (tests and tools read it).
    const Mesh& GetMesh() const { return m_mesh; }

private:
    void ReserveMesh();
    void ResizeMesh(int quads);

    CParticleSystem m_system;
    ui::STransform m_worldSnapshot; // captured in Update, before the particles move
    ResourceHandle<CTextureResource> m_resource;
    CTexture* m_texture = nullptr;
    std::array<float, 4> m_uv{0.0f, 0.0f, 1.0f, 1.0f}; // the picture's part of its texture (u1 v1 u2 v2)
    Mesh m_mesh;
};

} // namespace ORX::vesper::particles
