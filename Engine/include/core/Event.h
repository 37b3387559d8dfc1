#pragma once

#include "core/Types.h"

#include <functional>
#include <map>
#include <vector>

namespace ORX::vesper::ui {

class CBaseWidget;

// Notification ids a widget publishes; button kinds add 100 and 101.
enum EventId {
    EV_WIDGET_DOWN = 0,
    EV_WIDGET_CLICK = 1,
    EV_WIDGET_ENTER = 5,
    EV_WIDGET_LEAVE = 6,
};

struct CEvent {
    int id = 0;
    CBaseWidget* sender = nullptr;
    Vector position;
    int button = 0;
    int param1 = 0;
    int param2 = 0;
    float value = 0.0f;
    Vector position2;
};

// Listeners per event id, grouped by an owner key; the highest key hears first.
class CEventDispatcher {
public:
    using Listener = std::function<void(const CEvent&)>;

    void AddListener(int id, int ownerKey, Listener listener) {
        m_listeners[id][ownerKey].push_back(std::move(listener));
    }
    void RemoveListeners(int id) { m_listeners.erase(id); }
    void Dispatch(const CEvent& event) const;

private:
    std::map<int, std::map<int, std::vector<Listener>>> m_listeners;
};

} // namespace ORX::vesper::ui
