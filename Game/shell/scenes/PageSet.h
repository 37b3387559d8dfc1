#pragma once

#include "ui/BaseWidget.h"

#include <vector>

// The pages of a window: pages tagged 300 + j with their buttons tagged 250 + j (each up to
// the first missing tag), and the previous and next buttons. One page shows at a time.
class CPageSet {
public:
    static constexpr int kFirstPageTag = 300;
    static constexpr int kFirstButtonTag = 250;

    // Fills the pages area with `count` empty pages, and the dots area with one page button
    // each (none for a single page), centred; Bind finds them by their tags.
    static void MakePages(ORX::vesper::ui::CBaseWidget* pagesArea, ORX::vesper::ui::CBaseWidget* dotsArea, int count);
    // Finds the pages in root and installs the button handlers.
    void Bind(ORX::vesper::ui::CBaseWidget* root, int previousTag, int nextTag);
    void Show(int page);
    // Only the first `count` pages can be shown; the others and their buttons stay hidden.
    // -1 makes every page usable again.
    void Limit(int count) { m_limit = count; }
    int GetCurrent() const { return m_current; }
    int GetCount() const { return int(m_pages.size()); }

private:
    std::vector<ORX::vesper::ui::CBaseWidget*> m_pages;
    std::vector<ORX::vesper::ui::CBaseWidget*> m_buttons;
    ORX::vesper::ui::CBaseWidget* m_previous = nullptr;
    ORX::vesper::ui::CBaseWidget* m_next = nullptr;
    int m_current = 0;
    int m_limit = -1;
};
