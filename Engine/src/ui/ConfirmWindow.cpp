#include "ui/ConfirmWindow.h"

#include "core/Console.h"
#include "ui/ButtonWidget.h"
#include "ui/LayoutLoader.h"
#include "ui/TextButtonWidget.h"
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
// this one, with the shipped panel picture (the placeholder texture if that is gone too) and
// text buttons in the first font.
constexpr const char* kBuiltInLayout = R"(<object type="window" width="640" height="340" is_modal="true">
  <object type="image" texture="images/ui/panels/dialog.png" scale9="true" width="640" height="340"/>
  <object type="text" tag="400" color="#FFB8862E" y="-105" max_width="560"/>
  <object type="text" tag="401" color="#FF4A2A14" y="-5" max_width="540"/>
  <object type="text_button" tag="100" name="dialog_ok" text="#button_ok" y="100"/>
  <object type="text_button" tag="101" name="dialog_yes" text="#button_yes" x="-125" y="100"/>
  <object type="text_button" tag="102" name="dialog_no" text="#button_no" x="125" y="100"/>
</object>)";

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
        pugi::xml_document builtIn;
        builtIn.load_string(kBuiltInLayout);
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
