#include "ui/ConfirmWindow.h"

#include "core/Console.h"
#include "ui/ButtonWidget.h"
#include "resources/FontManager.h"
#include "ui/LayoutLoader.h"
#include "ui/TextButtonWidget.h"
#include "ui/UiContext.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"

#include "ui/TextWidget.h"

#include <pugixml.hpp>

namespace ORX::vesper::ui {
namespace {

void SetWidgetText(CBaseWidget* widget, const std::u16string& text) {
    if (auto* label = dynamic_cast<CTextWidget*>(widget))
        label->SetText(text);
}

// The dialog is how the game asks and tells: with its layout unreadable it is still made, from
// this one: the shipped pictures (the placeholder texture where one is gone too) and the first
// font the game has.
constexpr const char* kBuiltInLayout = R"(<object type="window" width="640" height="340" is_modal="true">
  <object type="image" texture="images/ui/panels/dialog.png" scale9="true" width="640" height="340"/>
  <object type="text" tag="400" font="{font}" color="#FF8A5A1E" y="-105" scale="0.7" max_width="800"/>
  <object type="text" tag="401" font="{font}" color="#FF4A2A14" y="-5" scale="0.5" max_width="1080"/>
  <object type="button" tag="100" name="dialog_ok" texture="images/ui/buttons/medium_jade" y="100">
    <object type="text" font="{font}" text="#button_ok" scale="0.5"/>
  </object>
  <object type="button" tag="101" name="dialog_yes" texture="images/ui/buttons/medium_jade" x="-125" y="100">
    <object type="text" font="{font}" text="#button_yes" scale="0.5"/>
  </object>
  <object type="button" tag="102" name="dialog_no" texture="images/ui/buttons/medium_red" x="125" y="100">
    <object type="text" font="{font}" text="#button_no" scale="0.5"/>
  </object>
</object>)";

std::string Substituted(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

CConfirmWindow* CConfirmWindow::Shared() {
    static CConfirmWindow* dialog = CreateWidgetOf<CConfirmWindow>();
    return dialog;
}

void CConfirmWindow::OnCreate() {
    DestroyChildren();
    CWindowWidget::OnCreate();
    SetPersistent(true);
    if (!LoadLayoutFile(*this, kLayout)) {
        ConsoleError(std::string("The dialog layout ") + kLayout + " cannot be used; the built-in dialog stands in.");
        const std::string font = Ui() ? Ui()->Fonts().FirstFontName() : std::string();
        pugi::xml_document builtIn;
        builtIn.load_string(Substituted(kBuiltInLayout, "{font}", font).c_str());
        LoadLayoutElement(*this, builtIn.document_element());
    }
    for (int tag : {TAG_OK, TAG_YES, TAG_NO}) {
        CBaseWidget* found = GetChildByTag(tag, true);
        if (auto* button = dynamic_cast<CButtonWidget*>(found)) {
            button->SetClickCallback([this, tag](CBaseWidget*, CButtonWidget_EventType type) {
                if (type != BE_CLICK)
                    return;
                m_result = tag;
                Hide();
            });
        } else if (auto* textButton = dynamic_cast<CTextButtonWidget*>(found)) {
            textButton->SetClickCallback([this, tag](CBaseWidget*, CTextButtonWidget_EventType type) {
                if (type != TBE_CLICK)
                    return;
                m_result = tag;
                Hide();
            });
        }
    }
}

void CConfirmWindow::ShowTagged(int tag, bool shown, bool enabled) {
    if (CBaseWidget* widget = GetChildByTag(tag, true)) {
        widget->SetVisible(shown);
        widget->SetDisabled(!enabled);
    }
}

void CConfirmWindow::Setup(int mode, Callback accept, Callback decline) {
    m_result = -1;
    m_mode = mode;
    for (int tag : {TAG_OK, TAG_YES, TAG_NO})
        ShowTagged(tag, false, false);
    for (int tag : {TAG_OK_DECOR, TAG_YES_DECOR, TAG_NO_DECOR})
        if (CBaseWidget* widget = GetChildByTag(tag, true))
            widget->SetVisible(false);
    auto show = [this](int tag) {
        if (CBaseWidget* widget = GetChildByTag(tag, true))
            widget->SetVisible(true);
    };
    if (mode == MODE_OK) {
        ShowTagged(TAG_OK, true, true);
        show(TAG_OK_DECOR);
    } else if (mode == MODE_YES_NO) {
        ShowTagged(TAG_YES, true, true);
        ShowTagged(TAG_NO, true, true);
        show(TAG_YES_DECOR);
        show(TAG_NO_DECOR);
    }
    m_accept = std::move(accept);
    m_decline = std::move(decline);
}

void CConfirmWindow::SetTexts(const std::string& titleKey, const std::string& messageKey) {
    SetRawTexts(WidgetLocalizedText(titleKey), WidgetLocalizedText(messageKey));
}

void CConfirmWindow::SetRawTexts(const std::u16string& title, const std::u16string& message) {
    m_title = title;
    m_message = message;
    SetWidgetText(GetChildByTag(TAG_TITLE, true), title);
    SetWidgetText(GetChildByTag(TAG_MESSAGE, true), message);
}

void CConfirmWindow::OnHidden() {
    const int result = m_result;
    Callback accept = std::move(m_accept);
    Callback decline = m_decline;
    m_result = -1;
    m_accept = nullptr;
    // Detached before the callbacks run, so a callback may set the dialog up and show it again.
    if (CBaseWidget* parent = GetParent())
        parent->RemoveChild(this);
    if (result == TAG_OK || result == TAG_YES) {
        if (accept)
            accept();
    } else if (result == TAG_NO || result == -1) {
        if (decline)
            decline();
    }
}

} // namespace ORX::vesper::ui
