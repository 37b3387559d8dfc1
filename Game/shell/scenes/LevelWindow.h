#pragma once

#include "ui/WindowWidget.h"

#include <functional>
#include <map>
#include <string>

// A modal window around a level (pause, win, loss, the tutorial offer) loaded from a layout.
// A button bound with Bind closes the window and its action runs once the window is closed;
// one bound with OnButton acts and leaves the window open (to ask first).
class CLevelWindow : public ORX::vesper::ui::CWindowWidget {
public:
    void Load(const std::string& layout);
    void Bind(int tag, std::function<void()> action);
    void OnButton(int tag, std::function<void()> action);
    // Runs when the window opens (fill in texts and pictures).
    void SetOnShow(std::function<void()> onShow) { m_onShow = std::move(onShow); }
    // The action of a window closed without a button (Escape).
    void SetDefault(std::function<void()> action) { m_default = std::move(action); }
    // Closes the window and runs then once it is closed (a window opened while this one still
    // fades out would hold its fade half-way).
    void CloseThen(std::function<void()> then);

    void OnShow() override;
    void OnHidden() override;

private:
    std::map<int, std::function<void()>> m_actions;
    std::function<void()> m_onShow;
    std::function<void()> m_default;
    std::function<void()> m_then;
    int m_choice = -1;
};
