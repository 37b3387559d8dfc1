#include "mahjong/scene/EditorPanel.h"

#include "core/Utf.h"
#include "mahjong/EditorLayout.h"
#include "mahjong/scene/EditorTile.h"
#include "ui/ButtonWidget.h"
#include "ui/InputTextWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

#include <cstdlib>

using namespace ORX;
using namespace ORX::vesper::ui;

namespace {

std::u16string Decimal(int value) { return Utf8ToUtf16(std::to_string(value)); }

// A mouse-up on the widget runs `action`.
void OnRelease(CBaseWidget* widget, std::function<void()> action) {
    if (!widget)
        return;
    widget->SetCatchTouch(true);
    widget->SetEventHandler([action](CBaseWidget*, CBaseWidget_EventType type, const CBaseWidget_EventData&) {
        if (type != ET_MOUSE_UP)
            return RC_PASS;
        action();
        return RC_HANDLED;
    });
}

} // namespace

void CEditorPanel::OnCreate() {
    CBaseWidget::OnCreate();
    SetName("editor_panel");
    LoadFromFile(kLayout);
    for (int tag : {TAG_SAVE, TAG_LOAD, TAG_CLEAR, TAG_SAVE_LAYOUT})
        if (auto* button = GetChildByTagAs<CButtonWidget>(tag))
            button->SetClickCallback([this, tag](CBaseWidget*, CButtonWidget_EventType type) {
                if (type == BE_CLICK && onButton)
                    onButton(tag);
            });
    if (auto* distance = GetChildByTagAs<CInputTextWidget>(TAG_DISTANCE))
        distance->SetCallback([this](CInputTextWidget_EventType type, CInputTextWidget* input) {
            if (type == IE_CHANGED && Number(TAG_DISTANCE, 0) > kMaxDistance)
                input->SetText(Decimal(kMaxDistance));
        });
    if (CBaseWidget* host = GetChildByTag(TAG_PREVIEW, true)) {
        m_preview = CreateWidgetOf<CEditorTile>();
        m_preview->Init(1);
        m_preview->SetName("editor_preview_tile");
        host->AddChild(m_preview);
        OnRelease(host, [this] {
            if (onPreviewClicked)
                onPreviewClicked();
        });
    }
    OnRelease(GetChildByTag(TAG_MARK_AREA, true), [this] {
        if (onMarkAreaClicked)
            onMarkAreaClicked();
    });
}

void CEditorPanel::SetCounter(int tag, int value) {
    if (auto* text = GetChildByTagAs<CTextWidget>(tag))
        text->SetText(Decimal(value));
}

void CEditorPanel::ShowCounters(const CEditorLayout& layout) {
    SetCounter(TAG_FLOORS_SHOWN, layout.FloorsShown());
    SetCounter(TAG_FLOORS_USED, layout.FloorsUsed());
    SetCounter(TAG_TILES, layout.TileCount());
    SetCounter(TAG_GOLD, layout.GoldCount());
}

bool CEditorPanel::HasText(int tag) const {
    auto* input = const_cast<CEditorPanel*>(this)->GetChildByTagAs<CInputTextWidget>(tag);
    return input && !input->GetText().empty();
}

bool CEditorPanel::IsTyping() const {
    for (int tag = TAG_PACK; tag <= TAG_MAX_STEPS; ++tag)
        if (auto* input = const_cast<CEditorPanel*>(this)->GetChildByTagAs<CInputTextWidget>(tag);
            input && input->IsFocused())
            return true;
    return false;
}

int CEditorPanel::Number(int tag, int empty) const {
    auto* input = const_cast<CEditorPanel*>(this)->GetChildByTagAs<CInputTextWidget>(tag);
    if (!input || input->GetText().empty())
        return empty;
    const std::string text = Utf16ToUtf8(input->GetText());
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Text that is no number (a lone "-") counts as empty.
    if (end == text.c_str() || *end != '\0' || value < -99999 || value > 99999)
        return empty;
    return int(value);
}

void CEditorPanel::SetNumber(int tag, int value) {
    if (auto* input = GetChildByTagAs<CInputTextWidget>(tag))
        input->SetText(Decimal(value));
}
