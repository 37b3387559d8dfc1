#include "ui/WidgetCollector.h"

#include "ui/BaseWidget.h"

namespace ORX::vesper::ui {

CWidgetCollector& CWidgetCollector::Instance() {
    static CWidgetCollector collector;
    return collector;
}

void CWidgetCollector::Register(CBaseWidget* widget) {
    std::lock_guard lock(m_mutex);
    m_live.insert_or_assign(widget, ++m_lastSerial); // a new widget, whatever was at its address
}

bool CWidgetCollector::IsLive(CBaseWidget* widget) const {
    std::lock_guard lock(m_mutex);
    return m_live.count(widget) != 0;
}

std::uint64_t CWidgetCollector::SerialOf(CBaseWidget* widget) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_live.find(widget);
    return found == m_live.end() ? 0 : found->second;
}

bool CWidgetCollector::QueueForDeletion(CBaseWidget* widget) {
    std::lock_guard lock(m_mutex);
    if (m_live.erase(widget) == 0)
        return false;
    m_queue.push_back(widget);
    return true;
}

void CWidgetCollector::Collect() {
    std::vector<CBaseWidget*> queue;
    std::function<void()> purge;
    {
        std::lock_guard lock(m_mutex);
        queue.swap(m_queue);
        purge = m_purgeRequest;
    }
    // Destructors may queue more widgets; those wait for the next frame.
    bool deleted = false;
    for (CBaseWidget* widget : queue) {
        if (!widget->IsPersistent()) {
            delete widget;
            deleted = true;
        }
    }
    // A purge walks the whole resource cache; only a deletion can have let go of something.
    if (deleted && purge)
        purge();
}

void CWidgetCollector::SetPurgeRequest(std::function<void()> request) {
    std::lock_guard lock(m_mutex);
    m_purgeRequest = std::move(request);
}

bool CWidgetCollector::HasQueued() const {
    std::lock_guard lock(m_mutex);
    return !m_queue.empty();
}

std::size_t CWidgetCollector::LiveCount() const {
    std::lock_guard lock(m_mutex);
    return m_live.size();
}

} // namespace ORX::vesper::ui
