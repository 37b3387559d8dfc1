#pragma once

#include "shell/scenes/PageSet.h"
#include "shell/scenes/ShellWindow.h"

#include <functional>
#include <vector>

namespace ORX::vesper::ui {
class CButtonWidget;
}

// The levels of one pack in pages: open levels with their stars, locked ones greyed. Choosing
// an open level starts it from the title (or moves a running game to it). Cheats: S.
class CSelectLevelWindow : public CShellWindow {
public:
    enum Tag {
        TAG_CLOSE = 100,
        TAG_PREVIOUS = 101,
        TAG_NEXT = 102,
        TAG_FIRST_LEVEL = 110,
        TAG_TITLE = 400,
        TAG_PAGES = 500,
        TAG_PAGE_BUTTONS = 501,
        TAG_OPEN_FACE = 10,
        TAG_LOCKED_FACE = 11,
    };
    static constexpr int kCheatKey = 83;
    static constexpr int kLevelsPerPage = 10;
    static constexpr int kColumns = 5;

    CSelectLevelWindow() : CShellWindow("xml/screens/common/select_level.xml") {}

    virtual bool IsShowInstantly() const { return m_instant; }
    virtual void SetShowInstantly(bool on) { m_instant = on; }
    virtual bool GetSpareFlag() const { return m_spare; }
    virtual void SetSpareFlag(bool on) { m_spare = on; }
    virtual int GetPackIndex() const { return m_packIndex; }
    virtual void SetPackIndex(int index) { m_packIndex = index; }
    virtual int GetLevel() const { return m_level; }
    virtual void SetLevel(int level) { m_level = level; }
    virtual bool IsOpenedFromGame() const { return m_fromGame; }
    virtual void SetOpenedFromGame(bool on) { m_fromGame = on; }
    // What choosing an open level does (pack and level from 1): the title starts the game, a
    // running level moves to it. Whoever opens the window sets it.
    void SetChooseAction(std::function<void(int, int)> action) { m_choose = std::move(action); }

    void OnShow() override;
    void PlayOpenAnimation() override;
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;
    int GetButtonCount() const { return int(m_buttons.size()); }

protected:
    void Build() override;

private:
    void Refresh(bool allOpen);
    void Choose(int buttonIndex);

    CPageSet m_pages;
    std::vector<ORX::vesper::ui::CButtonWidget*> m_buttons;
    bool m_instant = false;
    bool m_spare = false;
    int m_packIndex = 0;
    int m_level = -1;
    bool m_fromGame = false;
    std::function<void(int, int)> m_choose;
};
