#include "core/Event.h"

namespace ORX::vesper::ui {

void CEventDispatcher::Dispatch(const CEvent& event) const {
    auto found = m_listeners.find(event.id);
    if (found == m_listeners.end())
        return;
    // Copied first: a listener may add or remove listeners of this very event.
    const auto owners = found->second;
    for (auto it = owners.rbegin(); it != owners.rend(); ++it)
        for (const auto& listener : it->second)
            listener(event);
}

} // namespace ORX::vesper::ui
