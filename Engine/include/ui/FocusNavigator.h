#pragma once

#include "core/RenderState.h"
#include "core/Types.h"

#include <vector>

namespace ORX::vesper::ui {

class CBaseWidget;
class CFocusFrame;

// Keyboard focus for every screen. Tab / Shift+Tab and the arrows move a ring between the
// buttons, check boxes and sliders of the topmost open modal window, or of the scene while none
// is open; Enter or Space presses the one in the ring, and left and right move a slider in it.
// A window that opens takes the focus to its first button. A scene that plays on a board with
// the keys (a tile or cell cursor) names itself the board owner: while no window is open and the
// ring rests, its arrows, Enter and Space go to the scene, and Tab steps from the board onto the
// buttons and back.
class CFocusNavigator {
public:
    static CFocusNavigator& Instance();

    // True when the key was used; its release is then swallowed too.
    bool KeyDown(CBaseWidget* root, int key, bool shift);
    bool KeyUp(int key);
    // The pointer took over: the ring hides until the next navigation key.
    void OnMouse() { m_shown = false; }
    // Draws the ring in design space (after the tree, like the cursor).
    void Draw(CBaseWidget* root, CRenderState& state);

    void SetBoardOwner(CBaseWidget* scene) { m_boardOwner = scene; }
    // A scene going away gives its claim up.
    void ReleaseBoardOwner(CBaseWidget* scene) {
        if (m_boardOwner == scene)
            m_boardOwner = nullptr;
    }
    // The widget in the ring, if it still takes focus under `root`.
    CBaseWidget* Focused(CBaseWidget* root);
    bool IsShown() const { return m_shown; }

    // The buttons, check boxes and sliders that take focus under the layer, in reading order.
    static std::vector<CBaseWidget*> Focusable(CBaseWidget* layer);
    // The topmost open modal window under the root, or the root itself.
    static CBaseWidget* ActiveLayer(CBaseWidget* root);
    // Presses a button or toggles a check box as a click would.
    static void Press(CBaseWidget* widget);
    // The widget's box in design space: x, y of the upper-left corner, width, height.
    static void DesignBox(CBaseWidget* widget, float box[4]);

private:
    CBaseWidget* Step(const std::vector<CBaseWidget*>& items, CBaseWidget* from, int key, bool shift, bool board);

    CBaseWidget* m_focused = nullptr; // compared only against live widgets, never followed blindly
    CBaseWidget* m_layer = nullptr;
    CBaseWidget* m_boardOwner = nullptr;
    CFocusFrame* m_frame = nullptr;
    CBaseWidget* m_shapeOf = nullptr; // the widget whose corner radius m_radius holds (compared only)
    float m_radius = 0.0f;
    bool m_shown = false;
    bool m_moved = false; // the player moved the ring in this layer (Enter in a text window needs it)
    std::vector<int> m_swallowed;
};

} // namespace ORX::vesper::ui
