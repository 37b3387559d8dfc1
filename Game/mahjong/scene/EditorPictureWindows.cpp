#include "mahjong/scene/EditorPictureWindows.h"

#include "mahjong/Suits.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"

#include <cmath>

using namespace ORX;
using namespace ORX::vesper::ui;

void CEditorPictureWindow::Build(const char* picture, float cellWidth, float cellHeight) {
    SetModal(true);
    SetSize(1024.0f, 768.0f);
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_picture = CreateWidgetOf<CImageWidget>();
    m_picture->SetTexture(picture);
    AddChild(m_picture);
}

void CEditorPictureWindow::PlayOpenAnimation() {
    SetOpacity(255.0f);
    SetScaleOne(1.0f);
    OnShown();
}

void CEditorPictureWindow::PlayCloseAnimation() {
    SetOpacity(0.0f);
    OnHidden();
}

ReturnCodes CEditorPictureWindow::MouseUp(const Vector& point, int button) {
    if (!IsOpen())
        return CWindowWidget::MouseUp(point, button);
    const Vector local = m_picture->WorldToLocal(point);
    const Vector size = m_picture->GetSize();
    if (local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y)
        Choose(int(std::floor(local.x / m_cellWidth)), int(std::floor(local.y / m_cellHeight)));
    else
        ChooseOutside();
    Hide();
    return RC_HANDLED;
}

void CChooseTileWindow::OnCreate() {
    CEditorPictureWindow::OnCreate();
    SetName("editor_face_window");
    Build("images/mahjong/editor/tile_choose_window.png", 51.0f, 70.0f);
}

void CChooseTileWindow::Choose(int column, int row) {
    const int value = row * 9 + column + 1;
    if (value <= SUIT_FLOWER_LAST) {
        if (onSuit)
            onSuit(value);
    } else if (onType) {
        onType(value - SUIT_FLOWER_LAST);
    }
}

void CChooseTileWindow::ChooseOutside() {
    if (onSuit)
        onSuit(SUIT_NONE);
}

void CChooseMarkWindow::OnCreate() {
    CEditorPictureWindow::OnCreate();
    SetName("editor_mark_window");
    Build("images/mahjong/editor/mark_choose_window.png", 50.0f, 70.0f);
}

void CChooseMarkWindow::Choose(int column, int row) {
    if (onSuit)
        onSuit(SUIT_MARK_FIRST + column + 3 * row);
}
