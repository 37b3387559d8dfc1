#pragma once

#include "ui/BaseWidget.h"

#include <functional>
#include <string>

namespace ORX::vesper::ui {
class CImageWidget;
}
namespace ORX::vesper::helpers {
class CActionQueue;
}
struct CTile;

// A tile's pictures: body, face and the darkening overlay, all from one tile-set folder, so a
// whole board draws from the set's one atlas page. The box is the top face; the pictures share
// one canvas that also holds the body's depth to the right and below.
class CBaseTile : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr float kScale = 0.75f;
    // The top face on the 94 x 118 canvas: 72 x 96 at (6, 6).
    static constexpr float kFaceWidth = 72.0f;
    static constexpr float kFaceHeight = 96.0f;
    static constexpr float kCanvasShift = 5.0f; // canvas centre minus face centre

    static std::string TileFolder(int tileSet);

    // Reads the face offset, makes the pictures and applies the set.
    virtual void Init(int tileSet);
    // Reloads every picture from another set folder; the same set or -1 changes nothing.
    void SetTileSet(int tileSet);
    // Faces above 49 are refused with "WRONG SUIT !" and nothing changes.
    void SetSuit(int suit);
    void SetType(int type, bool silver);
    // Fades the overlay in or out over 0.35 s.
    void SetDarkened(bool on);

    int GetSuit() const { return m_suit; }
    int GetType() const { return m_type; }
    int GetTileSet() const { return m_tileSet; }
    bool IsDarkened() const { return m_darkened; }

protected:
    ORX::vesper::ui::CImageWidget* MakePicture();
    void LoadBody();

    ORX::Vector m_suitOffset;
    ORX::vesper::ui::CImageWidget* m_boneImage = nullptr;
    ORX::vesper::ui::CImageWidget* m_suitImage = nullptr;
    ORX::vesper::ui::CImageWidget* m_darkImage = nullptr;
    int m_type = 1;
    int m_suit = 0;
    bool m_silver = false;
    int m_tileSet = -1;
    bool m_darkened = false;
    ORX::vesper::helpers::CActionQueue* m_darkFade = nullptr;
};

// A tile of the game board: adds the selection light and the hover picture, and hands clicks
// and hover to the scene through the callbacks it is given.
class CGameTile : public CBaseTile {
public:
    struct Callbacks {
        std::function<void(CGameTile*)> click;
        // True when the tile may show hover (it is free and play goes on).
        std::function<bool(CGameTile*)> canHover;
        std::function<void(CGameTile*)> hovered;
    };

    void Init(int tileSet) override;
    void SetCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

    // The set's pictures for body, face, overlay, selection light and hover.
    void ApplyTileSet(int tileSet);
    void ShowRecord(const CTile& tile);
    void SetSelectedLook(bool on);
    void SetHoverLook(bool on);
    bool IsHoverShown() const;

    int index = -1;
    ORX::Vector homePosition;

private:
    ORX::vesper::ui::ReturnCodes OnEvent(ORX::vesper::ui::CBaseWidget_EventType type);

    ORX::vesper::ui::CImageWidget* m_selectLight = nullptr;
    ORX::vesper::ui::CImageWidget* m_hoverImage = nullptr;
    Callbacks m_callbacks;
};
