#pragma once

#include "core/Log.h"

#include <mutex>
#include <string>

namespace ORX::test {

// Collects, while it lives, what the log and its console channel print, in the form the
// console shows it ("ERROR: " before errors, one line each). Log lines count only while the
// log prints them (SetConsoleEnabled), as on the real console.
class CLogCapture {
public:
    CLogCapture() {
        m_id = Log().AddListener([this](LogLevel level, const std::string& text) {
            if (level != LOG_CONSOLE && !Log().IsConsoleEnabled())
                return;
            std::lock_guard lock(m_mutex);
            if (level == LOG_ERROR)
                m_text += "ERROR: ";
            m_text += text;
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
