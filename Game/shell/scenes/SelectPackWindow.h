#pragma once

#include "shell/scenes/PageSet.h"
#include "shell/scenes/ShellWindow.h"

// The packs, a page of three at a time: open ones show their picture and stars, the others a
// lock. Choosing one opens the level selection of that pack. With cheats, S opens every pack.
class CSelectPackWindow : public CShellWindow {
public:
    enum Tag { TAG_CLOSE = 100, TAG_PREVIOUS = 101, TAG_NEXT = 102, TAG_FIRST_PACK = 110 };
    static constexpr int kCheatKey = 83;

    CSelectPackWindow() : CShellWindow("xml/screens/common/select_pack.xml") {}

    void Open(CBaseWidget* parent);
    void OnShow() override;
    void OnHidden() override;
    void PlayCloseAnimation() override;
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;
    int GetPackCount() const { return m_packCount; }

protected:
    void Build() override;

private:
    void Refresh(bool allOpen);
    void Choose(int pack);

    CPageSet m_pages;
    int m_packCount = 0;
    int m_packsPerPage = 0;
    int m_myPackIndex = -1; // "My levels", -1 while the player has imported nothing
    bool m_chosen = false;
};
