// CNonogramsField: play by keyboard, through the same operations as the mouse.
#include "nonograms/scene/NonogramsField.h"

#include "platform/VirtualKeys.h"

using namespace ORX;

bool CNonogramsField::KeyboardKey(int key, bool shift) {
    const CNonogramPlay* play = m_rules.Play();
    if (!play)
        return false;
    // A game controller's B marks empty as X does.
    const bool mark = key == 'X' || key == VK_GAMEPAD_B;
    const bool operate = key == VK_SPACE || key == VK_RETURN || mark;
    if (m_rules.Finished()) {
        // As a click after the win animation: the win window.
        if (operate && m_rules.WinAnimationDone())
            OpenWinWindow();
        return operate;
    }
    if (!IsCatchTouch() || play->IsOver())
        return false;
    if (key >= '1' && key <= '9') {
        SelectColour(key - '1', false);
        return true;
    }
    // Page Up / Page Down (a controller's shoulder buttons): the previous or the next colour.
    if (key == VK_PRIOR || key == VK_NEXT) {
        const int colours = int(play->Palette().size());
        if (colours > 1)
            SelectColour((play->Selected() + (key == VK_NEXT ? 1 : colours - 1)) % colours, false);
        return true;
    }
    const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    if (dx != 0 || dy != 0) {
        m_input.MoveCursor(dx, dy, shift);
        m_view.KeepInView(m_input.KeyCursor());
        return true;
    }
    if (!operate)
        return false;
    if (const std::optional<SNonogramStroke> stroke = m_input.TakeCursorStroke()) {
        Operate(*stroke, mark ? NONOGRAM_TOOL_MARK : NONOGRAM_TOOL_PAINT);
        if (m_rules.Active())
            m_input.ShowCursor();
    }
    return true;
}

bool CNonogramsField::Wheel(bool forward, bool sideways) {
    if (!m_view.Pans())
        return false;
    constexpr float kCellsPerStep = 3.0f;
    const float step = (forward ? -1.0f : 1.0f) * kCellsPerStep * m_view.Grid().cellWidth * m_view.Scale();
    const bool moved = sideways ? m_view.PanBy(step, 0.0f) : m_view.PanBy(0.0f, step);
    // A field that only overflows one way pans that way whichever wheel it gets.
    return moved || (sideways ? m_view.PanBy(0.0f, step) : m_view.PanBy(step, 0.0f));
}
