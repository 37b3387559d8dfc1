#pragma once

#include "ui/BaseWidget.h"

#include <functional>

class CEditorTile;
class CEditorLayout;

// The level editor's tool panel: the layout's counters, the number inputs (pack, level, pair
// distance, step goals), Save / Load / Clear / Save as .layout, the brush preview and the mark chooser area.
class CEditorPanel : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr const char* kLayout = "xml/screens/mahjong/editor/panel_toolbar.xml";
    enum Tag {
        TAG_PREVIEW = 101,
        TAG_MARK_AREA = 200,
        TAG_SAVE = 201,
        TAG_LOAD = 202,
        TAG_CLEAR = 203,
        TAG_SAVE_LAYOUT = 204, // the level as a KMahjongg .layout, for other programs
        TAG_FLOORS_SHOWN = 401,
        TAG_FLOORS_USED = 402,
        TAG_TILES = 403,
        TAG_GOLD = 404,
        TAG_PACK = 405,
        TAG_LEVEL = 406,
        TAG_DISTANCE = 407,
        TAG_MIN_STEPS = 408,
        TAG_MAX_STEPS = 409,
    };
    static constexpr int kMaxDistance = 500;

    void OnCreate() override;

    void ShowCounters(const CEditorLayout& layout);
    CEditorTile* Preview() const { return m_preview; }

    // The number in an input, or `empty` when it is empty or not a number.
    int Number(int tag, int empty) const;
    bool HasText(int tag) const;
    bool IsTyping() const; // one of the inputs has the focus
    void SetNumber(int tag, int value);

    std::function<void(int tag)> onButton;   // save, load, clear
    std::function<void()> onPreviewClicked;  // opens the face window
    std::function<void()> onMarkAreaClicked; // opens the mark window

private:
    void SetCounter(int tag, int value);
    CEditorTile* m_preview = nullptr;
};
