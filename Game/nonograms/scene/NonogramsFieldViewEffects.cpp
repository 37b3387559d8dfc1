// CNonogramsFieldView: the hint's flight and the win's wave.
#include "nonograms/scene/NonogramsFieldView.h"

#include "nonograms/scene/NonogramsFieldQueue.h"
#include "nonograms/scene/NonogramsNumbers.h"
#include "ui/EmitterWidget.h"
#include "ui/ImageWidget.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"
#include "ui/actions/ScaleActions.h"

#include <cstdlib>

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;

void CNonogramsFieldView::FlyHint(std::optional<Vector> source, CellPos cell, std::function<void()> arrived) {
    if (!Contains(cell) || !m_flight)
        return;
    SCellWidgets& target = Cell(cell);
    // The spark starts at the source, in the container's space.
    Vector from = target.base->GetPosition();
    if (source && m_container)
        from = m_container->WorldToLocal(*source);
    const Vector to = target.base->GetPosition();
    auto spread = [] {
        const float r = 100.0f + float(std::rand() % 151);
        return std::rand() % 2 ? r : -r;
    };
    const Vector control(to.x + spread(), to.y + spread(), 0.0f);
    m_flight->EmissionPoint() = from;
    m_flight->Play(0.0f);
    CActionQueue* queue = NewFieldQueue(m_owner);
    queue->AddAction(new CMoveToBezierParticleAction(0.5f, m_flight, to, control, EASING_SINE_IN));
    queue->AddAction(new CCallbackAction([this, arrived = std::move(arrived)] {
        m_flight->Stop();
        if (arrived)
            arrived();
    }));
}

void CNonogramsFieldView::PlayWin(const CNonogramPlay& play, std::function<void()> done) {
    CActionQueue* fade = NewFieldQueue(m_owner);
    if (m_numbers)
        fade->AddAction(new CAlphaToAction(0.35f, m_numbers, 0.0f, EASING_SINE_IN, 0.0f));
    if (m_container) {
        // Without its clues the picture is centred on its own.
        const SNonogramPlace place = PlaceNonogramPicture(m_grid, m_fit, m_width, m_height, Area());
        fade->AddAction(new CMoveToAction(0.35f, m_container, Vector(place.x, place.y, 0.0f), EASING_SINE_IN, 0.0f));
    }
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            SCellWidgets& cell = Cell({x, y});
            if (play.Solution(x, y) != -1)
                continue;
            cell.picture->SetVisible(true);
            cell.picture->SetScaleOne(m_cellScale);
            fade->AddAction(new CAlphaToAction(0.35f, cell.picture, 255.0f, EASING_SINE_IN, 0.0f));
            if (cell.empty->IsVisible())
                fade->AddAction(new CAlphaToAction(0.35f, cell.empty, 0.0f, EASING_LINEAR, 0.0f));
            if (cell.wrong->IsVisible())
                fade->AddAction(new CAlphaToAction(0.35f, cell.wrong, 0.0f, EASING_LINEAR, 0.0f));
        }
    fade->AddAction(new CSleepAction(0.45f));
    CActionQueue* back = NewFieldQueue(m_owner);
    back->AddAction(new CSleepAction(0.8f + 0.45f));
    for (int x = 0; x < m_width; ++x) {
        const float half = float(m_width) * 0.5f;
        const float k = float(x) < half ? 0.05f * float(x) : 0.05f * float(m_width / 2) - 0.05f * (float(x) - half);
        const float target = m_cellScale * (1.2f + k);
        for (int y = 0; y < m_height; ++y) {
            CImageWidget* picture = Cell({x, y}).picture;
            fade->AddAction(new CScaleToAction(0.25f, picture, target, target, 1.0f, EASING_SINE_IN, 0.0f));
            back->AddAction(new CScaleToAction(0.25f, picture, m_cellScale, m_cellScale, 1.0f, EASING_SINE_IN, 0.0f));
        }
        fade->AddAction(new CSleepAction(0.05f));
        back->AddAction(new CSleepAction(0.05f));
    }
    // A queue ends with its last action, so hold both until the last column's tween is over.
    fade->AddAction(new CSleepAction(0.3f));
    back->AddAction(new CSleepAction(0.3f));
    // The next release opens the win window once the wave is over (a queue's actions may run
    // late on slow frames, so no fixed timer).
    back->AddAction(new CCallbackAction([done = std::move(done)] {
        if (done)
            done();
    }));
}
