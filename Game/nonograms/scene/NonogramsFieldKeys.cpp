// CNonogramsField: play by keyboard, through the same operations as the mouse.
#include "nonograms/scene/NonogramsField.h"

#include "platform/VirtualKeys.h"

#include <algorithm>

using namespace ORX;

bool CNonogramsField::KeyboardKey(int key, bool shift) {
    if (!m_play)
        return false;
    const bool operate = key == VK_SPACE || key == VK_RETURN || key == 'X';
    if (m_finished) {
        // As a click after the win animation: the win window.
        if (operate && m_winAnimationDone)
            OpenWinWindow();
        return operate;
    }
    if (!IsCatchTouch() || m_play->IsOver())
        return false;
    if (key >= '1' && key <= '9') {
        SelectColour(key - '1', false);
        return true;
    }
    const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    if (dx != 0 || dy != 0) {
        const CellPos before = m_keyCursor;
        if (m_keyCursor.first < 0)
            m_keyCursor = m_hovered.first >= 0 ? m_hovered : CellPos{0, 0}; // the first arrow shows the cursor
        else
            m_keyCursor = {std::clamp(m_keyCursor.first + dx, 0, m_play->Width() - 1),
                           std::clamp(m_keyCursor.second + dy, 0, m_play->Height() - 1)};
        if (!shift)
            m_keyAnchor = {-1, -1};
        else if (m_keyAnchor.first < 0 && before.first >= 0)
            m_keyAnchor = before;
        ShowHover(m_keyCursor);
        if (m_keyAnchor.first >= 0 && m_keyAnchor != m_keyCursor)
            ShowLine(m_keyAnchor, m_keyCursor);
        return true;
    }
    if (!operate)
        return false;
    if (m_keyCursor.first < 0)
        return true;
    const int tool = key == 'X' ? NONOGRAM_TOOL_MARK : NONOGRAM_TOOL_PAINT;
    if (m_keyAnchor.first >= 0 && m_keyAnchor != m_keyCursor) {
        CommitLine(m_keyAnchor, m_keyCursor, tool);
    } else {
        OpenCell(m_keyCursor, tool, 0.0f);
        CheckLose();
    }
    m_keyAnchor = {-1, -1};
    if (!m_finished && !m_play->IsOver())
        ShowHover(m_keyCursor);
    return true;
}
