#pragma once

#include "core/Log.h"

#include <mutex>
#include <string>

namespace ORX::test {

// Collects, while it lives, what the log prints on the console, in the form the console shows
// it ("ERROR: " before errors, one line each): log lines only while the log prints them
// (SetConsoleEnabled), developer notices always, as on the real console.
class CLogCapture {
public:
    CLogCapture() {
        m_id = Log().AddListener([this](const SLogLine& line) {
            if (!line.printed)
                return;
            std::lock_guard lock(m_mutex);
            m_text += *line.printed;
            m_text += '\n';
        });
    }
    ~CLogCapture() { Log().RemoveListener(m_id); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    std::string Text() const {
        std::lock_guard lock(m_mutex);
        return m_text;
    }

private:
    int m_id = 0;
    mutable std::mutex m_mutex;
    std::string m_text;
};

} // namespace ORX::test
