#include "nonograms/scene/NonogramsTutorial.h"

#include "ui/UiContext.h"
#include "nonograms/scene/NonogramsField.h"
#include "resources/ResourcesManager.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/MoveActions.h"

#include <pugixml.hpp>

#include <cmath>
#include <string>

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;

namespace {

constexpr int kLayerTag = 206;
constexpr int kTextTag = 1;
constexpr const char* kArrowsFile = "xml/screens/nonograms/tutorial_arrows.xml";
constexpr const char* kArrow = "images/nonograms/tutorial_arrow.png";

} // namespace

void CNonogramsTutorial::Setup(CBaseWidget* screen, CNonogramsField* field) {
    m_screen = screen;
    m_field = field;
    m_layer = screen ? screen->GetChildByTag(kLayerTag, false) : nullptr;
    m_text = m_layer ? m_layer->GetChildByTag(kTextTag, true) : nullptr;
    if (m_layer) {
        m_layer->SetVisible(false);
        m_layer->SetCatchTouch(false); // clicks on the panel go on to the scene and advance the text
    }
    OnInputDeviceChange(m_alive, [this] {
        if (m_steps.IsActive() && !m_steps.IsFinished())
            ShowText();
    });
}

bool CNonogramsTutorial::WaitsForClick() const {
    return m_steps.IsActive() && !m_steps.IsFinished() && m_steps.CurrentStep().waitsForClick;
}

void CNonogramsTutorial::Start(int level) {
    if (!m_field || !m_steps.Start(level))
        return;
    m_field->SetTutorial(
        [this](CellPos cell, int tool) {
            const CNonogramPlay* play = m_field->Play();
            return play && m_steps.Allows(cell.first, cell.second, tool, play->Solution(cell.first, cell.second),
                                          play->SelectedColor());
        },
        [this] {
            if (m_steps.CellOpened())
                AfterAdvance();
        });
    m_field->SetHintEnabled(false); // a hinted cell could be one the step waits for
    if (m_layer) {
        m_layer->SetVisible(true);
        m_layer->SetOpacity(0.0f);
        CActionQueue* queue = CActionQueue::Create();
        m_screen->AddChild(queue);
        queue->AddAction(new CAlphaToAction(0.35f, m_layer, 255.0f));
    }
    // The field moves aside for the text rather than lie under it.
    if (CBaseWidget* panel = m_text ? m_text->GetParent() : nullptr) {
        constexpr float kGap = 16.0f;
        const float right = panel->GetPosition().x + panel->GetSize().x * panel->GetScale().x;
        m_field->ReserveLeft(right + kGap - kNonogramMarginX);
    }
    ShowStep();
}

void CNonogramsTutorial::OnEvent() {
    if (m_steps.Clicked())
        AfterAdvance();
}

void CNonogramsTutorial::AfterAdvance() {
    HideArrows();
    m_field->ShowTutorialCells({});
    if (m_steps.IsFinished())
        Finish();
    else
        ShowStep();
}

void CNonogramsTutorial::ShowStep() {
    const int step = m_steps.Current();
    const CNonogramTutorial::SStep& info = m_steps.CurrentStep();
    // Text steps at the start of a level keep the field still; action steps open it for their cells.
    const bool still = (step >= 0 && step <= 3) || (step >= 11 && step <= 14);
    if (info.needed > 0)
        m_field->SetCatchTouch(true);
    else if (still)
        m_field->SetCatchTouch(false);
    m_field->ShowTutorialCells(info.cells);
    ShowText();
    ShowArrows(step);
}

void CNonogramsTutorial::ShowText() {
    std::u16string text = WidgetDeviceText(CNonogramTutorial::TextKey(m_steps.Current()));
    if (m_steps.CurrentStep().waitsForClick) {
        text.push_back(u' ');
        text.append(WidgetDeviceText("tutorial_click_to_continue"));
    }
    if (auto* label = dynamic_cast<CTextWidget*>(m_text))
        label->SetText(text);
}

void CNonogramsTutorial::ShowArrows(int step) {
    if (!ORX::vesper::ui::Ui())
        return;
    auto file = ORX::vesper::ui::Ui()->Resources().GetXML(kArrowsFile);
    if (!file)
        return;
    const pugi::xml_node list = file->Document().child("tutorial").child("arrows_list");
    for (pugi::xml_node entry : list.children()) {
        if (entry.attribute("id").as_int(-1) != step)
            continue;
        for (pugi::xml_node arrow : entry.children("arrow")) {
            // "grid": natural units from the grid's upper-left corner; "panel": the side panel's,
            // so that an arrow stays on the button it points at wherever the panel stands;
            // "screen": the screen's, on the tutorial's layer.
            const std::string space = arrow.attribute("space").as_string("grid");
            const bool onGrid = space != "screen" && space != "panel";
            CBaseWidget* parent = onGrid ? m_field->GridLayer() : m_layer ? m_layer : m_field->GetParent();
            if (space == "panel" && m_screen)
                parent = m_screen->GetChildByName("panel", false);
            if (!parent)
                continue;
            CBaseWidget* holder = CreateWidgetOf<CBaseWidget>();
            holder->SetAnchor(HS_UL);
            Vector at(float(arrow.attribute("x").as_int()), float(arrow.attribute("y").as_int()), 0.0f);
            if (onGrid)
                at = at + m_field->GridOrigin();
            holder->SetPosition(at);
            float angle = std::fmod(arrow.attribute("angle").as_float(), 360.0f);
            holder->SetRotation(angle < 0.0f ? angle + 360.0f : angle);
            auto* image = CreateWidgetOf<CImageWidget>();
            image->SetTexture(kArrow);
            image->SetAnchor(HS_UL);  // a holder has no size; measure from its point
            image->SetHotSpot(HS_MR); // the tip sits on the holder's point
            image->SetScaleOne(0.75f);
            holder->AddChild(image);
            parent->AddChild(holder);
            CActionQueue* bob = CActionQueue::Create();
            holder->AddChild(bob);
            bob->AddAction(new CMoveByAction(0.45f, image, Vector(-10.0f, 0.0f, 0.0f), EASING_QUAD_IN_OUT));
            bob->AddAction(new CMoveByAction(0.45f, image, Vector(10.0f, 0.0f, 0.0f), EASING_QUAD_IN_OUT));
            bob->SetRepeatType(RepeatType_Unlimited, 0);
            m_arrows.push_back(holder);
        }
    }
}

void CNonogramsTutorial::HideArrows() {
    for (CBaseWidget* holder : m_arrows)
        holder->Destroy();
    m_arrows.clear();
}

void CNonogramsTutorial::Finish() {
    m_field->SetCatchTouch(true);
    m_field->ReserveLeft(0.0f);
    m_field->SetTutorial(nullptr, nullptr);
    m_field->SetHintEnabled(true);
    if (m_layer) {
        CActionQueue* queue = CActionQueue::Create();
        m_screen->AddChild(queue);
        queue->AddAction(new CAlphaToAction(0.35f, m_layer, 0.0f));
    }
}
