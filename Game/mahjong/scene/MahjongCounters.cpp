#include "mahjong/scene/MahjongCounters.h"

#include "core/Utf.h"
#include "mahjong/MahjongPlay.h"
#include "mahjong/scene/SceneMahjongParts.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/UiContext.h"

#include <pugixml.hpp>

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace MahjongScreen;

void CMahjongCounters::Attach(CBaseWidget* screen, const char* layout) {
    ReadLooks(layout);
    m_panel = screen->GetChildByName("counters", true);
    m_steps = screen->GetChildByTagAs<CImageWidget>(TAG_STEPS);
    m_stepsText = m_steps ? m_steps->GetChildByTagAs<CTextWidget>(TAG_TEXT) : nullptr;
    m_gold = screen->GetChildByTag(TAG_GOLD, true);
    m_goldText = m_gold ? m_gold->GetChildByTagAs<CTextWidget>(TAG_TEXT) : nullptr;
    m_chargeFrame = screen->GetChildByTag(TAG_CHARGE_FRAME, true);
    m_chargeFill = screen->GetChildByTagAs<CImageWidget>(TAG_CHARGE_FILL);
    m_shuffleButton = screen->GetChildByTag(TAG_SHUFFLE, true);
}

void CMahjongCounters::ReadLooks(const char* layout) {
    if (!Ui())
        return;
    auto file = Ui()->Resources().GetXML(layout);
    if (!file)
        return;
    for (pugi::xml_node element : file->Document().document_element().child("elements").children("element"))
        m_looks[element.attribute("id").as_string()] = element.attribute("value").as_string();
}

void CMahjongCounters::HideScores() {
    if (m_steps)
        m_steps->SetVisible(false);
    if (m_gold)
        m_gold->SetVisible(false);
    // Their panel and captions have nothing to show either.
    if (m_panel)
        m_panel->SetVisible(false);
}

void CMahjongCounters::Show(const CMahjongPlay& play, bool shuffleAllowed) {
    const CStepsCounter steps = MakeStepsCounter(play.Steps(), play.MinStepTask(), play.MaxStepTask());
    if (m_stepsText)
        m_stepsText->SetText(Utf8ToUtf16(steps.text));
    if (m_steps) {
        static const char* const kLooks[] = {"steps_counter_gold", "steps_counter_silver", "steps_counter_bronze"};
        auto found = m_looks.find(kLooks[steps.look]);
        if (found != m_looks.end() && found->second != m_steps->GetTexturePath()) {
            const Vector size = m_steps->GetSize();
            m_steps->SetTexture(found->second);
            if (m_steps->IsScale9())
                m_steps->SetSize(size.x, size.y);
        }
    }
    if (m_goldText)
        m_goldText->SetText(Number(play.GoldTaken()) + u"/" + Number(play.GoldTotal()));
    const bool ready = play.IsShuffleReady();
    if (m_chargeFill) {
        m_chargeFill->Crop(play.ShuffleFill(), 1.0f, false);
        m_chargeFill->SetVisible(!ready && play.ShuffleFill() > 0.0f);
    }
    if (m_chargeFrame)
        m_chargeFrame->SetVisible(!ready);
    if (m_shuffleButton)
        m_shuffleButton->SetDisabled(!ready || !shuffleAllowed);
}
