#include "shell/scenes/ComicPlayer.h"

#include "ui/UiContext.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "resources/ResourcesManager.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>

using namespace ORX::vesper;

void CComicPlayer::Load(const std::string& path) {
    DestroyChildren();
    LoadFromFile("xml/screens/comics/comics.xml");
    m_images.clear();
    m_subtitles.clear();
    m_voices.clear();
    m_index = 0;
    m_finishing = false;
    SetDisabled(false);
    SetCatchTouch(true);
    SetVisible(false);
    SetOpacity(0);
    m_container = GetChildByTag(TAG_IMAGES, true);
    m_subtitle = GetChildByTagAs<ui::CTextWidget>(TAG_SUBTITLE);
    m_layoutSize = GetSize();
    LayOut();

    if (!ORX::vesper::ui::Ui())
        return;
    auto file = ORX::vesper::ui::Ui()->Resources().GetXML(path);
    if (file) {
        // The file has two top-level elements, so walk the document's own children.
        const pugi::xml_node document = file->Document();
        for (pugi::xml_node image : document.child("images").children("image")) {
            auto* picture = ui::CreateWidgetOf<ui::CImageWidget>();
            picture->SetTexture(image.attribute("path").as_string());
            picture->SetScaleOne(kPictureScale);
            if (!m_images.empty()) {
                picture->SetVisible(false);
                picture->SetOpacity(0);
            }
            if (m_container)
                m_container->AddChild(picture);
            else
                AddChild(picture);
            m_images.push_back(picture);
            m_voices.emplace_back(image.attribute("audio").as_string());
        }
        for (pugi::xml_node subtitle : document.child("subtitles").children("subtitle"))
            m_subtitles.push_back(ShellUi::Text(subtitle.attribute("id").as_string()));
    } else {
        ORX::Log().Error("The comic " + path + " cannot be read; it is skipped.");
    }
    ShellUi::OnClick(this, TAG_END, [this] { Finish(); });
    ShellUi::OnClick(this, TAG_PREVIOUS, [this] { ShowPicture(m_index - 1); });
    ShellUi::OnClick(this, TAG_NEXT, [this] { ShowPicture(m_index + 1); });
    if (m_subtitle)
        m_subtitle->SetText(m_subtitles.empty() ? std::u16string() : m_subtitles.front());
    UpdateControls();
}

void CComicPlayer::LayOut() {
    const ORX::Vector area = ShellUi::VisibleArea();
    float scale = 1.0f;
    if (m_layoutSize.x > 0.0f && m_layoutSize.y > 0.0f)
        scale = std::min({1.0f, area.x / m_layoutSize.x, area.y / m_layoutSize.y});
    SetScaleOne(scale);
    const auto& children = GetChildren();
    if (!children.empty())
        ShellUi::CoverArea(children.front(), area / scale);
}

void CComicPlayer::OnRenderChange(ORX::RenderChangeType type) {
    CBaseWidget::OnRenderChange(type);
    if (type == ORX::RENDER_RESET_END)
        LayOut();
}

void CComicPlayer::OnAddedToParent() {
    helpers::CActionQueue* queue = ShellUi::Sequence(this);
    queue->AddAction(new helpers::CShowAction(kFadeSeconds, this, 0, -1.0f));
    if (m_images.empty()) {
        // Nothing to show: end at once rather than leave the player in front of a blank page.
        ShellUi::AddCallback(queue, [this] { Finish(); });
        return;
    }
    queue->AddAction(new helpers::CSleepAction(kVoiceDelay));
    ShellUi::AddCallback(queue, [this] {
        if (m_index == 0 && !m_voices.empty() && !m_voices.front().empty())
            ShellUi::PlaySound(m_voices.front());
    });
}

void CComicPlayer::ShowPicture(int index) {
    if (index < 0 || index >= int(m_images.size()) || index == m_index || m_finishing)
        return;
    ui::CImageWidget* old = m_images[std::size_t(m_index)];
    ui::CImageWidget* next = m_images[std::size_t(index)];
    m_index = index;
    helpers::CActionQueue* queue = ShellUi::Sequence(this);
    queue->AddAction(new helpers::CHideAction(0.25f, old, 0, 0.0f));
    queue->AddAction(new helpers::CShowAction(0.25f, next, 0, -1.0f));
    if (m_subtitle)
        m_subtitle->SetText(index < int(m_subtitles.size()) ? m_subtitles[std::size_t(index)] : std::u16string());
    if (index < int(m_voices.size()) && !m_voices[std::size_t(index)].empty())
        ShellUi::PlaySound(m_voices[std::size_t(index)]);
    UpdateControls();
}

void CComicPlayer::UpdateControls() {
    const int count = int(m_images.size());
    if (CBaseWidget* previous = GetChildByTag(TAG_PREVIOUS, true)) {
        previous->SetVisible(count > 1);
        previous->SetDisabled(m_index == 0);
    }
    if (CBaseWidget* next = GetChildByTag(TAG_NEXT, true)) {
        next->SetVisible(count > 1);
        next->SetDisabled(m_index + 1 >= count);
    }
    ShellUi::SetText(this, TAG_PAGE,
                     count > 1 ? ORX::Utf8ToUtf16(std::to_string(m_index + 1) + " / " + std::to_string(count))
                               : std::u16string());
}

void CComicPlayer::Finish() {
    if (m_finishing)
        return;
    m_finishing = true;
    if (CBaseWidget* button = GetChildByTag(TAG_END, true))
        button->SetDisabled(true);
    helpers::CActionQueue* queue = ShellUi::Sequence(this);
    queue->AddAction(new helpers::CHideAction(kFadeSeconds, this, 0, -1.0f));
    ShellUi::AddCallback(queue, [this] {
        std::function<void()> end = std::move(m_end);
        m_end = nullptr;
        Destroy();
        if (end)
            end();
    });
}

ui::ReturnCodes CComicPlayer::MouseMove(const ORX::Vector& point) {
    CBaseWidget::MouseMove(point);
    return ui::RC_HANDLED;
}

ui::ReturnCodes CComicPlayer::MouseDown(const ORX::Vector& point, int button) {
    CBaseWidget::MouseDown(point, button);
    return ui::RC_HANDLED;
}

ui::ReturnCodes CComicPlayer::MouseUp(const ORX::Vector& point, int button) {
    CBaseWidget::MouseUp(point, button);
    return ui::RC_HANDLED;
}

ui::ReturnCodes CComicPlayer::KeyDown(int key) {
    CBaseWidget::KeyDown(key);
    return ui::RC_HANDLED;
}

ui::ReturnCodes CComicPlayer::KeyUp(int key) {
    CBaseWidget::KeyUp(key);
    // The arrow keys step through the pictures as the buttons do.
    if (key == 37)
        ShowPicture(m_index - 1);
    else if (key == 39)
        ShowPicture(m_index + 1);
    return ui::RC_HANDLED;
}

ui::ReturnCodes CComicPlayer::Update(float seconds) {
    const ui::ReturnCodes code = CBaseWidget::Update(seconds);
    if (int(code) > 1)
        return code;
    return IsDisabled() ? ui::RC_PASS : ui::RC_HANDLED;
}
