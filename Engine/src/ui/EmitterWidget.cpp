#include "ui/EmitterWidget.h"

#include "ui/UiContext.h"
#include "core/Console.h"
#include "platform/Render.h"
#include "resources/TextureManager.h"
#include "ui/ParticleEffect.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace ORX::vesper::particles {
using ui::Ui;
namespace {

// One submitted mesh stays well inside the renderer's 16-bit batch.
constexpr int kQuadsPerMesh = 4096;
constexpr float kPreRunStep = 0.033f;

} // namespace

void CEmmiterWidget::OnCreate() { SetUpdatable(true); }

void CEmmiterWidget::ParseAttributes(const pugi::xml_node& element) {
    const std::string path = element.attribute("path").as_string();
    const bool playFromStart = ui::AttrBool(element, "play_from_start");
    const float playTime = ui::AttrFloat(element, "play_time");
    if (!Ui() || path.empty())
        return;
    SEffectFile file;
    {
        auto resource = Ui()->Resources().GetXML(path);
        const pugi::xml_node root = resource ? resource->Document().document_element() : pugi::xml_node();
        if (!root) {
            ConsoleError("The particle effect \"" + path + "\" could not be read; the emitter stays empty.");
            return;
        }
        const int count = ui::AttrInt(root, "count");
        if (count > kMaxParticles)
            ConsoleError("The particle effect \"" + path + "\" asks for " + std::to_string(count) +
                         " particles; it gets " + std::to_string(kMaxParticles) + ".");
        CreateParticles(count, root.attribute("texture").as_string());
        ReadParticleEffect(root, m_system.Params(), file, path);
    }
    if (file.additive)
        SetBlend(ui::BLEND_ADD);
    if (playFromStart) {
        m_system.Play(playTime);
        // The effect starts already populated, as if it had been running that long.
        const float steps = file.preRunSeconds / kPreRunStep;
        if (steps > 0.0f)
            for (int i = 0, n = int(std::ceil(steps)); i < n; ++i)
                Update(kPreRunStep);
    }
}

void CEmmiterWidget::LoadEffect(const std::string& path) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("object");
    element.append_attribute("path") = path.c_str();
    ParseAttributes(element);
    // Whatever a burst still owed belongs to the old effect.
    m_system.ClearAccumulator();
}

void CEmmiterWidget::CreateParticles(int count, const std::string& texture) {
    // A second effect replaces the first pool and lets its texture go.
    m_resource.Reset();
    m_texture = nullptr;
    m_uv = {0.0f, 0.0f, 1.0f, 1.0f};
    if (Ui()) {
        CPicture picture = LookUpPicture(texture, Ui()->Pictures());
        m_resource = std::move(picture.resource);
        m_texture = picture.texture;
        m_uv = picture.uv;
    }
    m_system.Allocate(std::min(count, kMaxParticles));
    ReserveMesh();
}

void CEmmiterWidget::ReserveMesh() {
    const int quads = std::min(m_system.Capacity(), kQuadsPerMesh);
    m_mesh.vertices.clear();
    m_mesh.indices.clear();
    m_mesh.vertices.shrink_to_fit();
    m_mesh.indices.shrink_to_fit();
    m_mesh.vertices.reserve(std::size_t(quads) * 4);
    m_mesh.indices.reserve(std::size_t(quads) * 6);
}

double CEmmiterWidget::OwnNextFrameIn() const {
    const bool moving = m_system.GetLiveCount() > 0 || !m_system.IsStopped() || m_system.GetAccumulator() >= 1.0f;
    return moving ? 0.0 : kNever;
}

ui::ReturnCodes CEmmiterWidget::Update(float seconds) {
    if (!IsUpdatable())
        return ui::RC_IGNORED; // a paused emitter holds its particles where they are
    m_worldSnapshot = GetWorldTransform();
    m_system.Update(seconds);
    return ui::RC_PASS;
}

void CEmmiterWidget::ResizeMesh(int quads) {
    // Index runs once written stay valid while the mesh keeps that many quads.
    const int built = int(m_mesh.indices.size()) / 6;
    m_mesh.vertices.resize(std::size_t(quads) * 4);
    m_mesh.indices.resize(std::size_t(quads) * 6);
    for (int q = built; q < quads; ++q) {
        const auto base = std::uint16_t(q * 4);
        const std::uint16_t run[6] = {base,
                                      std::uint16_t(base + 1),
                                      std::uint16_t(base + 2),
                                      std::uint16_t(base + 3),
                                      std::uint16_t(base + 2),
                                      std::uint16_t(base + 1)};
        std::copy(run, run + 6, m_mesh.indices.begin() + std::ptrdiff_t(q) * 6);
    }
}

int CEmmiterWidget::DrawSelf(CRenderState& state) {
    if (m_system.GetLiveCount() <= 0 || !Ui())
        return 0;
    CRender& render = Ui()->Render();
    render.SetBlendMode(GetBlend());
    const Matrix3 world = BuildMatrix(GetTransform(), true) * state.Current();
    // A mirrored emitter still shows its pictures the right way round.
    float u1 = m_uv[0], u2 = m_uv[2], v1 = m_uv[1], v2 = m_uv[3];
    if (m_worldSnapshot.scale.x < 0.0f)
        std::swap(u1, u2);
    if (m_worldSnapshot.scale.y < 0.0f)
        std::swap(v1, v2);
    const float us[4] = {u1, u2, u1, u2};
    const float vs[4] = {v1, v1, v2, v2};

    const std::vector<CParticle>& pool = m_system.Particles();
    std::size_t next = 0;
    int remaining = m_system.GetLiveCount();
    while (remaining > 0 && next < pool.size()) {
        ResizeMesh(std::min(remaining, kQuadsPerMesh));
        int quads = 0;
        for (; next < pool.size() && quads < kQuadsPerMesh && quads < remaining; ++next) {
            const CParticle& particle = pool[next];
            if (!particle.alive)
                continue;
            Vertex* out = m_mesh.vertices.data() + std::ptrdiff_t(quads) * 4;
            for (int i = 0; i < 4; ++i) {
                float x, y;
                world.Apply(particle.corners[2 * i], particle.corners[2 * i + 1], x, y);
                out[i] = {x, y, 0.0f, particle.packed, us[i], vs[i]};
            }
            ++quads;
        }
        ResizeMesh(quads);
        render.DrawMesh(m_texture, m_mesh);
        remaining -= quads;
    }
    return 0;
}

} // namespace ORX::vesper::particles
