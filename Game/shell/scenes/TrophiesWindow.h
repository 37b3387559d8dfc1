#pragma once

#include "shell/scenes/PageSet.h"
#include "shell/scenes/ShellWindow.h"

#include <string>
#include <vector>

// Every trophy of this edition in pages: done or open, with its progress; Mahjong shows the
// normal and relaxed modes on two tabs.
class CTrophiesWindow : public CShellWindow {
public:
    enum Tag {
        TAG_CLOSE = 100,
        TAG_PREVIOUS = 101,
        TAG_NEXT = 102,
        TAG_NORMAL_TAB = 103,
        TAG_RELAXED_TAB = 104,
        TAG_SUMMARY = 400,
        TAG_PAGES = 500,
        TAG_PAGE_BUTTONS = 501,
        TAG_FIRST_CELL = 1000,
    };
    static constexpr int kCellsPerPage = 6;

    CTrophiesWindow() : CShellWindow("xml/screens/title/trophies.xml") {}

    void OnShow() override;
    void Refresh();
    int GetCellCount() const { return int(m_ids.size()); }
    int GetDoneCount() const { return m_done; }

protected:
    void Build() override;

private:
    void SetMode(int mode);

    CPageSet m_pages;
    std::vector<std::string> m_ids;
    std::u16string m_summaryPattern;
    int m_done = 0;
};
