#pragma once

#include "ui/WindowWidget.h"

#include <string>

// A persistent pop-up of the shell: built once from its layout, shown over whatever scene
// needs it, detached again once closed.
class CShellWindow : public ORX::vesper::ui::CWindowWidget {
public:
    explicit CShellWindow(std::string layout) : m_layout(std::move(layout)) {}

    void OnCreate() override;
    void OnHidden() override;

protected:
    // Finds the layout's parts and installs the handlers; runs after every (re)load.
    virtual void Build() {}

private:
    std::string m_layout;
};
