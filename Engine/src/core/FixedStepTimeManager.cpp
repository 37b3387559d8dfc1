#include "core/FixedStepTimeManager.h"

#include <cstdlib>

namespace ORX {

double CFixedStepTimeManager::GetDelta() {
    m_now += m_stepMs;
    return m_stepMs * 0.001;
}

namespace {

bool ParseNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

} // namespace

bool ParseFixedStep(const std::string& text, double& seconds, std::string& error) {
    const std::size_t slash = text.find('/');
    double value = 0.0;
    bool read = false;
    if (slash == std::string::npos) {
        read = ParseNumber(text, value);
    } else {
        double numerator = 0.0, denominator = 0.0;
        read = ParseNumber(text.substr(0, slash), numerator) && ParseNumber(text.substr(slash + 1), denominator) &&
               denominator != 0.0;
        value = read ? numerator / denominator : 0.0;
    }
    if (!read) {
        error = "\"" + text + "\" is not a step in seconds such as 1/60 or 0.02";
        return false;
    }
    if (!(value > 0.0) || value > 0.04) {
        error = "\"" + text + "\" is not a step between 0 and 0.04 seconds";
        return false;
    }
    seconds = value;
    return true;
}

} // namespace ORX
