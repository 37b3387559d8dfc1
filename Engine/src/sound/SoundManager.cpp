#include "sound/SoundManager.h"

#include "core/Log.h"
#include "core/Console.h"
#include "resources/ResourcesManager.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <limits>
#include <chrono>
#include <cstdint>
#include <vector>

namespace ORX {

namespace {

constexpr std::chrono::milliseconds kFocusPollInterval{33};

} // namespace

CSoundManager::CSoundManager() = default;

CSoundManager::~CSoundManager() { Shutdown(); }

void CSoundManager::SetResources(CResourcesManager* resources) {
    std::lock_guard lock(m_mutex);
    m_resources = resources;
}

void CSoundManager::SetFocusProvider(std::function<bool()> isForeground) {
    std::lock_guard lock(m_focusMutex);
    m_isForeground = std::move(isForeground);
}

void CSoundManager::SetStreamBuffering(StreamBuffering buffering) {
    std::lock_guard lock(m_mutex);
    m_buffering = buffering;
}

// Called with m_mutex held and m_device open; closes the device again when no context comes.
bool CSoundManager::CreateContext(const int* attributes) {
    m_context = alcCreateContext(m_device, attributes);
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        if (m_context)
            alcDestroyContext(m_context);
        alcCloseDevice(m_device);
        m_context = nullptr;
        m_device = nullptr;
        return false;
    }
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
    const int count = m_pool.Create();
    ConsoleNotice("Sound Buffers count: " + std::to_string(count));
    m_loaded = false;
    m_pauseReasons = 0;
    return true;
}

void CSoundManager::Init() {
    {
        std::lock_guard lock(m_mutex);
        if (m_device)
            return;
        m_device = alcOpenDevice(nullptr);
        if (!m_device || !CreateContext(nullptr)) {
            m_device = nullptr;
            ConsoleNotice("Default sound device not present");
            return;
        }
    }
    std::lock_guard focusLock(m_focusMutex);
    m_stopRequested = false;
    m_focusThread = std::thread([this] { FocusLoop(); });
}

void CSoundManager::InitStepped(int rate) {
    std::lock_guard lock(m_mutex);
    if (m_device)
        return;
    auto open =
        alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")
            ? reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"))
            : nullptr;
    auto render =
        open ? reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT")) : nullptr;
    m_device = render ? open(nullptr) : nullptr;
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, rate, 0};
    if (!m_device || rate <= 0 || !CreateContext(attributes)) {
        if (m_device)
            alcCloseDevice(m_device);
        m_device = nullptr;
        ConsoleNotice("Loopback sound device not present");
        return;
    }
    m_render = render;
    m_steppedRate = rate;
    m_framesSinceFocus = 0;
}

void CSoundManager::Step(double seconds, std::vector<std::int16_t>* mixed) {
    const int focusFrames = int(std::int64_t(m_steppedRate) * kFocusPollInterval.count() / 1000);
    double left = seconds * m_steppedRate;
    std::vector<std::int16_t> discarded;
    std::vector<std::int16_t>& out = mixed ? *mixed : discarded;
    while (m_render && focusFrames > 0 && left >= 1.0) {
        const int frames = int(std::min(left, double(focusFrames - m_framesSinceFocus)));
        {
            std::lock_guard lock(m_mutex);
            if (!mixed)
                out.clear();
            const std::size_t at = out.size();
            out.resize(at + std::size_t(frames) * 2);
            m_render(m_device, out.data() + at, frames);
        }
        left -= frames;
        m_framesSinceFocus += frames;
        if (m_framesSinceFocus >= focusFrames) {
            m_framesSinceFocus = 0;
            CheckFocus();
        }
    }
}

void CSoundManager::LoadSounds(const std::string& fileName) {
    CResourcesManager* resources = nullptr;
    {
        std::lock_guard lock(m_mutex);
        resources = m_resources;
    }
    if (!resources) {
        Log().Error("No resources to load the sound list from - " + fileName);
        return;
    }
    std::vector<SoundDefinition> list;
    {
        ResourceHandle<CXMLResource> xml = resources->GetXML(fileName);
        if (xml)
            list = ParseSoundList(xml->Document());
    }
    for (const SoundDefinition& definition : list) {
        {
            std::lock_guard lock(m_mutex);
            if (m_sounds.count(definition.name))
                continue; // defined by an earlier list
        }
        // Decoding happens outside the lock so the UI thread keeps playing meanwhile.
        auto sound = std::make_unique<CSound>();
        sound->Load(definition, *resources);
        std::lock_guard lock(m_mutex);
        if (m_sounds.count(definition.name))
            continue;
        if (auto volume = m_groupVolumes.find(definition.group); volume != m_groupVolumes.end())
            sound->SetGroupVolume(volume->second);
        m_sounds.emplace(definition.name, std::move(sound));
    }
    std::lock_guard lock(m_mutex);
    m_loaded = true;
}

void CSoundManager::Play(const std::string& name) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_sounds.find(name); found != m_sounds.end())
        found->second->Play(m_pool, m_buffering, m_pauseReasons != 0);
}

void CSoundManager::Stop(const std::string& name) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_sounds.find(name); found != m_sounds.end())
        found->second->Stop(m_pool);
}

bool CSoundManager::IsPlaying(const std::string& name) {
    std::lock_guard lock(m_mutex);
    auto found = m_sounds.find(name);
    return found != m_sounds.end() && found->second->IsPlaying();
}

void CSoundManager::SetGroupVolume(float volume, const std::string& group) {
    std::lock_guard lock(m_mutex);
    m_groupVolumes[group] = volume;
    for (auto& [name, sound] : m_sounds) {
        if (sound->Group() == group)
            sound->SetGroupVolume(volume);
    }
}

void CSoundManager::Update() {
    std::function<void(const std::string&)> listener;
    std::vector<std::string> ended;
    {
        std::lock_guard lock(m_mutex);
        if (!m_loaded)
            return;
        m_endedNow.clear();
        for (auto& [name, sound] : m_sounds)
            if (sound->Update(m_pool))
                m_endedNow.push_back(name);
        if (m_endedNow.empty() || !m_streamEnded)
            return;
        listener = m_streamEnded;
        ended = m_endedNow; // a copy only in the rare update where a stream ends
    }
    // Outside the lock: the listener may play or stop sounds.
    for (const std::string& name : ended)
        listener(name);
}

double CSoundManager::SecondsToNextStreamEnd() {
    std::lock_guard lock(m_mutex);
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& [name, sound] : m_sounds)
        soonest = std::min(soonest, sound->SecondsToPlayOut());
    return soonest;
}

void CSoundManager::SetStreamEndedListener(std::function<void(const std::string&)> listener) {
    std::lock_guard lock(m_mutex);
    m_streamEnded = std::move(listener);
}

void CSoundManager::PauseAll() { AddPauseReason(PAUSE_SYSTEM); }

void CSoundManager::ResumeAll() { RemovePauseReason(PAUSE_SYSTEM); }

bool CSoundManager::IsRunning() {
    std::lock_guard lock(m_mutex);
    return m_pauseReasons == 0;
}

void CSoundManager::AddPauseReason(unsigned reason) {
    std::lock_guard lock(m_mutex);
    const bool wasRunning = m_pauseReasons == 0;
    m_pauseReasons |= reason;
    if (!wasRunning)
        return;
    for (auto& [name, sound] : m_sounds)
        sound->PauseBySystem();
}

void CSoundManager::RemovePauseReason(unsigned reason) {
    std::lock_guard lock(m_mutex);
    if ((m_pauseReasons & reason) == 0)
        return;
    m_pauseReasons &= ~reason;
    if (m_pauseReasons != 0)
        return; // still paused for the other reason
    for (auto& [name, sound] : m_sounds)
        sound->ResumeBySystem();
}

void CSoundManager::FocusChanged() {
    {
        std::lock_guard lock(m_focusMutex);
        m_focusChanged = true;
    }
    m_focusWake.notify_all();
}

void CSoundManager::FocusLoop() {
    std::unique_lock lock(m_focusMutex);
    while (!m_stopRequested) {
        m_focusWake.wait(lock, [this] { return m_stopRequested || m_focusChanged; });
        if (m_stopRequested)
            break;
        m_focusChanged = false;
        lock.unlock();
        CheckFocus();
        lock.lock();
    }
}

void CSoundManager::CheckFocus() {
    bool inFront = true;
    {
        std::lock_guard lock(m_focusMutex);
        if (m_isForeground)
            inFront = m_isForeground();
    }
    if (inFront)
        RemovePauseReason(PAUSE_FOCUS);
    else
        AddPauseReason(PAUSE_FOCUS);
}

void CSoundManager::StopFocusThread() {
    {
        std::lock_guard lock(m_focusMutex);
        m_stopRequested = true;
    }
    m_focusWake.notify_all();
    if (m_focusThread.joinable())
        m_focusThread.join();
}

void CSoundManager::Shutdown() {
    StopFocusThread();
    std::lock_guard lock(m_mutex);
    for (auto& [name, sound] : m_sounds)
        sound->Stop(m_pool);
    m_sounds.clear();
    m_loaded = false;
    m_pauseReasons = 0;
    m_pool.Destroy();
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device) {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
    m_render = nullptr;
    m_steppedRate = 0;
}

unsigned int CSoundManager::AcquireSource() {
    std::lock_guard lock(m_mutex);
    return m_pool.Acquire();
}

void CSoundManager::ReleaseSource(unsigned int source) {
    std::lock_guard lock(m_mutex);
    m_pool.Release(source);
}

int CSoundManager::FreeSources() {
    std::lock_guard lock(m_mutex);
    return m_pool.FreeCount();
}

const CSound* CSoundManager::FindSound(const std::string& name) {
    std::lock_guard lock(m_mutex);
    auto found = m_sounds.find(name);
    return found == m_sounds.end() ? nullptr : found->second.get();
}

} // namespace ORX
