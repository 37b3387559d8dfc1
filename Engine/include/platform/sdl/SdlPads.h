#pragma once

#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace ORX {

class IWindowHost;

// Game controllers as the keys the games already answer: the d-pad and the left stick are the
// arrows, A is Space (press, pick, paint), B is VK_GAMEPAD_B (back out, mark empty), X is
// Ctrl+Z (undo), Y is Ctrl+Y (redo), the shoulder buttons are Page Up / Page Down (colours),
// Start is Escape (pause), Back is Tab (from a board to the buttons around it and back). A pad plugged in or pulled out mid-level only releases what it held.
class CSdlPads {
public:
    ~CSdlPads() { Close(); }
    // Lets go of every controller and the virtual one.
    void Close();
    // Leaves out of SDL's queue what a controller sends all the time (stick, touchpad and
    // sensor motion, for the controller and for its joystick): the window layer takes one
    // event a frame, so they would hold up the presses. The sticks are read by PollSticks.
    static void QuietEvents();
    // Takes the controller events; false for any other event.
    bool Handle(const SDL_Event& event, IWindowHost& host);
    // The left sticks' positions, as presses of the arrows when one crosses into a direction.
    void PollSticks(IWindowHost& host);

    // A virtual controller for tests (SDL's virtual joystick): buttons and axes in SDL's
    // game controller numbering. False when SDL cannot make one.
    bool AttachVirtual();
    void SetVirtualButton(int button, bool down);
    void SetVirtualAxis(int axis, int value);
    void DetachVirtual();

    // The keys a controller button stands for, Control first when it is a chord; empty for
    // a button with no meaning.
    static std::vector<int> KeysOf(int button);

private:
    void Press(int source, const std::vector<int>& keys, IWindowHost& host);
    void Release(int source, IWindowHost& host);
    void Stick(int instance, int axis, int value, IWindowHost& host);

    std::map<int, _SDL_GameController*> m_open;    // by joystick instance
    std::map<int, std::vector<int>> m_held;         // keys held, by (instance << 8 | source)
    std::map<int, int> m_stickDirection;            // -1, 0, 1 by (instance << 8 | axis)
    _SDL_Joystick* m_virtual = nullptr;
    int m_virtualIndex = -1;
};

} // namespace ORX
