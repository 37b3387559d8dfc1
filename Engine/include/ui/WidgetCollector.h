#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ORX::vesper::ui {

class CBaseWidget;

// Knows every widget a factory made and deletes destroyed ones one frame later, after the
// tree has dropped them. Factories may run on the loading thread, so it is locked.
class CWidgetCollector {
public:
    static CWidgetCollector& Instance();

    void Register(CBaseWidget* widget);
    bool IsLive(CBaseWidget* widget) const;
    // A number no other widget of this run gets, or 0 when the widget is not live. Holders of
    // plain pointers (scripts) keep it, so a new widget made at a deleted one's address is
    // told apart.
    std::uint64_t SerialOf(CBaseWidget* widget) const;
    // Moves a live widget to the deletion queue; false when it was not live.
    bool QueueForDeletion(CBaseWidget* widget);
    // Deletes everything queued (persistent widgets are spared); when it deleted any, asks for
    // a resource purge.
    void Collect();
    // Who to ask for the purge (the scene manager).
    void SetPurgeRequest(std::function<void()> request);
    std::size_t LiveCount() const;
    bool HasQueued() const;

private:
    mutable std::mutex m_mutex;
    std::unordered_map<CBaseWidget*, std::uint64_t> m_live;
    std::uint64_t m_lastSerial = 0;
    std::vector<CBaseWidget*> m_queue;
    std::function<void()> m_purgeRequest;
};

} // namespace ORX::vesper::ui
