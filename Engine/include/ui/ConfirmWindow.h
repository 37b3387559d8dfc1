#pragma once

#include "ui/WindowWidget.h"

#include <functional>
#include <string>

namespace ORX::vesper::ui {

// The shared confirmation dialog: one OK button (mode 0) or yes and no (mode 1), a title and
// a message, and what to do when the player accepts or declines.
class CConfirmWindow : public CWindowWidget {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "xml/screens/common/dialog.xml";
    enum Mode { MODE_OK = 0, MODE_YES_NO = 1 };
    enum Tag {
        TAG_OK = 100,
        TAG_YES = 101,
        TAG_NO = 102,
        TAG_OK_DECOR = 300,
        TAG_YES_DECOR = 301,
        TAG_NO_DECOR = 302,
        TAG_TITLE = 400,
        TAG_MESSAGE = 401,
    };

    // The one dialog of the process, created (and its layout loaded) on first use.
    static CConfirmWindow* Shared();

    void OnCreate() override;
    void OnHidden() override;

    // An empty callback means none.
    void Setup(int mode, Callback accept, Callback decline);
    // Looks both keys up in the current language.
    void SetTexts(const std::string& titleKey, const std::string& messageKey);
    void SetRawTexts(const std::u16string& title, const std::u16string& message);

    int GetResult() const { return m_result; }
    int GetMode() const { return m_mode; }
    const std::u16string& GetTitleText() const { return m_title; }
    const std::u16string& GetMessageText() const { return m_message; }

private:
    void ShowTagged(int tag, bool shown, bool enabled);

    int m_result = -1;
    int m_mode = MODE_OK;
    Callback m_accept;
    Callback m_decline;
    std::u16string m_title;
    std::u16string m_message;
};

} // namespace ORX::vesper::ui
