#include "platform/sdl/SdlPads.h"

#include "core/Log.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowHost.h"

#include <SDL.h>

namespace ORX {

namespace {

// The stick counts as pushed past this deflection and as back once inside the smaller one, so
// a stick held near the edge does not flutter.
constexpr int kStickPressed = 16000;
constexpr int kStickReleased = 8000;
// Sources of held keys beyond the buttons: the stick's two axes.
constexpr int kStickSource = 64;

int Key(int instance, int source) { return instance << 8 | source; }

} // namespace

void CSdlPads::Close() {
    DetachVirtual();
    for (auto& [instance, controller] : m_open)
        SDL_GameControllerClose(controller);
    m_open.clear();
}

std::vector<int> CSdlPads::KeysOf(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return {VK_UP};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {VK_DOWN};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {VK_LEFT};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {VK_RIGHT};
    case SDL_CONTROLLER_BUTTON_A: return {VK_SPACE};
    case SDL_CONTROLLER_BUTTON_B: return {VK_GAMEPAD_B};
    case SDL_CONTROLLER_BUTTON_X: return {VK_CONTROL, 'Z'};
    case SDL_CONTROLLER_BUTTON_Y: return {VK_CONTROL, 'Y'};
    case SDL_CONTROLLER_BUTTON_BACK: return {VK_TAB}; // from a board to its buttons and back
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return {VK_PRIOR};
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {VK_NEXT};
    case SDL_CONTROLLER_BUTTON_START: return {VK_ESCAPE};
    default: return {};
    }
}

void CSdlPads::Press(int source, const std::vector<int>& keys, IWindowHost& host) {
    if (keys.empty() || m_held.count(source))
        return;
    m_held[source] = keys;
    for (int key : keys)
        host.WindowPadKeyDown(key, key == VK_SPACE ? u' ' : u'\0');
}

void CSdlPads::Release(int source, IWindowHost& host) {
    auto held = m_held.find(source);
    if (held == m_held.end())
        return;
    const std::vector<int> keys = held->second;
    m_held.erase(held);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        host.WindowPadKeyUp(*key);
}

void CSdlPads::Stick(int instance, int axis, int value, IWindowHost& host) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)
        return;
    int& direction = m_stickDirection[Key(instance, axis)];
    int now = direction;
    if (value >= kStickPressed)
        now = 1;
    else if (value <= -kStickPressed)
        now = -1;
    else if (value > -kStickReleased && value < kStickReleased)
        now = 0;
    if (now == direction)
        return;
    const int source = Key(instance, kStickSource + axis);
    Release(source, host);
    direction = now;
    if (now != 0) {
        const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
        Press(source, {across ? (now < 0 ? VK_LEFT : VK_RIGHT) : (now < 0 ? VK_UP : VK_DOWN)}, host);
    }
}

void CSdlPads::QuietEvents() {
    for (Uint32 type : {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERTOUCHPADDOWN, SDL_CONTROLLERTOUCHPADMOTION,
                        SDL_CONTROLLERTOUCHPADUP, SDL_CONTROLLERSENSORUPDATE})
        SDL_EventState(type, SDL_IGNORE);
}

void CSdlPads::PollSticks(IWindowHost& host) {
    if (m_open.empty())
        return;
    SDL_GameControllerUpdate();
    for (auto& [instance, controller] : m_open)
        for (SDL_GameControllerAxis axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY})
            Stick(instance, axis, SDL_GameControllerGetAxis(controller, axis), host);
}

bool CSdlPads::Handle(const SDL_Event& event, IWindowHost& host) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (m_open.count(instance))
                SDL_GameControllerClose(controller);
            else
                m_open[instance] = controller;
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int instance = event.cdevice.which;
        // Whatever it held is let go; nothing else changes.
        for (auto held = m_held.begin(); held != m_held.end();)
            if ((held->first >> 8) == instance) {
                const int source = held->first;
                ++held;
                Release(source, host);
            } else {
                ++held;
            }
        for (int axis : {int(SDL_CONTROLLER_AXIS_LEFTX), int(SDL_CONTROLLER_AXIS_LEFTY)})
            m_stickDirection.erase(Key(instance, axis));
        if (auto open = m_open.find(instance); open != m_open.end()) {
            SDL_GameControllerClose(open->second);
            m_open.erase(open);
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        Press(Key(event.cbutton.which, event.cbutton.button), KeysOf(event.cbutton.button), host);
        return true;
    case SDL_CONTROLLERBUTTONUP: Release(Key(event.cbutton.which, event.cbutton.button), host); return true;
    default: return false;
    }
}

bool CSdlPads::AttachVirtual() {
    if (m_virtual)
        return true;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Orxen test pad";
    m_virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (m_virtualIndex < 0 || !(m_virtual = SDL_JoystickOpen(m_virtualIndex))) {
        Log().Error(std::string("No virtual game controller: ") + SDL_GetError());
        return false;
    }
    return true;
}

void CSdlPads::SetVirtualButton(int button, bool down) {
    if (m_virtual)
        SDL_JoystickSetVirtualButton(m_virtual, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void CSdlPads::SetVirtualAxis(int axis, int value) {
    if (m_virtual)
        SDL_JoystickSetVirtualAxis(m_virtual, axis, Sint16(std::max(-32768, std::min(32767, value))));
}

void CSdlPads::DetachVirtual() {
    if (!m_virtual)
        return;
    SDL_JoystickClose(m_virtual);
    m_virtual = nullptr;
    SDL_JoystickDetachVirtual(m_virtualIndex);
    m_virtualIndex = -1;
}

} // namespace ORX
