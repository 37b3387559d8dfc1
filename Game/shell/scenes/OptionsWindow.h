#pragma once

#include "shell/scenes/ShellWindow.h"

#include <functional>
#include <vector>

// Music and sound volumes, fullscreen, the custom cursor, the Mahjong tile set or the Nonograms
// colour symbols, and the way to the credits; every change goes to the current profile.
class COptionsWindow : public CShellWindow {
public:
    enum Tag {
        TAG_CLOSE = 100,
        TAG_CREDITS = 101,
        TAG_MUSIC = 200,
        TAG_SOUND = 201,
        TAG_CURSOR = 300,
        TAG_FULLSCREEN = 301,
        TAG_COLOR_SYMBOLS = 302,
        TAG_TILE_SETS = 400,
        TAG_TILE_SET_LABEL = 410,
    };

    COptionsWindow() : CShellWindow("xml/screens/common/options.xml") {}

    void OnShow() override;
    void OnHidden() override;
    void OnRenderChange(ORX::RenderChangeType type) override;
    void UpdateTileSetChoices();
    // Runs once when the window closes next (a level applies what changed).
    void SetClosedAction(std::function<void()> action) { m_closed = std::move(action); }

protected:
    void Build() override;

private:
    void ChooseTileSet(CBaseWidget* choice);

    std::vector<CBaseWidget*> m_choices;
    std::function<void()> m_closed;
};
