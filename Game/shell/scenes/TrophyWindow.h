#pragma once

#include "shell/TrophyAnnouncer.h"
#include "shell/scenes/ShellWindow.h"

#include <string>

// The popup that announces a completed trophy above every scene; further trophies wait in the
// profile's queue until it closes.
class CTrophyWindow : public CShellWindow, public ITrophyAnnouncer {
public:
    enum Tag { TAG_CLOSE = 100, TAG_PICTURE = 200, TAG_TITLE = 400, TAG_DESCRIPTION = 401 };
    static constexpr int kLayer = 1215752191;

    CTrophyWindow() : CShellWindow("xml/screens/common/trophy.xml") {}

    bool IsAnnounced(const std::string& id) const override;
    bool IsShowing() const override { return IsOpen(); }
    void Show(const TrophyRecord& trophy) override;
    void OnHidden() override;
    const std::string& GetShownId() const { return m_id; }

protected:
    void Build() override;

private:
    void SetContent(const std::string& id);

    std::string m_id;
};
