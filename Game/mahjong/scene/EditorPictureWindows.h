#pragma once

#include "ui/WindowWidget.h"

#include <functional>

namespace ORX::vesper::ui {
class CImageWidget;
}

// A picture of choices laid out in cells; a mouse-up anywhere closes it, a mouse-up on a cell
// chooses. Opens and closes at once: it is a developer tool.
class CEditorPictureWindow : public ORX::vesper::ui::CWindowWidget {
public:
    void PlayOpenAnimation() override;
    void PlayCloseAnimation() override;
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;

protected:
    void Build(const char* picture, float cellWidth, float cellHeight);
    // Column and row of the cell under the point, counted from the picture's upper-left corner.
    virtual void Choose(int column, int row) = 0;
    virtual void ChooseOutside() {}

private:
    ORX::vesper::ui::CImageWidget* m_picture = nullptr;
    float m_cellWidth = 1.0f;
    float m_cellHeight = 1.0f;
};

// Faces 1..42 in 9 columns, then the three tile types (ordinary, ordinary 2, gold); outside the
// picture the face is cleared.
class CChooseTileWindow : public CEditorPictureWindow {
public:
    void OnCreate() override;
    std::function<void(int suit)> onSuit;
    std::function<void(int type)> onType;

private:
    void Choose(int column, int row) override;
    void ChooseOutside() override;
};

// The six marks, 44..49, in three columns.
class CChooseMarkWindow : public CEditorPictureWindow {
public:
    void OnCreate() override;
    std::function<void(int suit)> onSuit;

private:
    void Choose(int column, int row) override;
};
