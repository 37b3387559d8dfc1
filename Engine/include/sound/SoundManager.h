#pragma once

#include "sound/Sound.h"
#include "sound/SourcePool.h"

#include <AL/alc.h>

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ORX {

class CResourcesManager;

// Plays the named sounds of a sound list over OpenAL, in volume groups. Without an audio
// device every operation still works and nothing is heard. The UI thread, the preloader's
// loading thread and the focus thread share the tables under one lock.
class CSoundManager {
public:
    CSoundManager();
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Where sound lists and Ogg files come from; must outlive the sound table.
    void SetResources(CResourcesManager* resources);
    // Asked by the focus thread whether the game window is in front, each time FocusChanged
    // wakes it (a stepped device asks every 33 ms of sound); must be safe to call from that
    // thread. Without one the window counts as always in front.
    void SetFocusProvider(std::function<bool()> isForeground);
    // The window came to the front or went behind: the focus thread asks the provider again.
    // Any thread may call it; a thread that only polled would wake a still game 30 times a second.
    void FocusChanged();
    // Streamed sounds started after this use the new buffering.
    void SetStreamBuffering(StreamBuffering buffering);

    // Opens the default device, fills the source pool and starts the focus thread.
    void Init();
    // Opens OpenAL's loopback device instead (stereo at `rate` Hz, heard by no one) and starts no
    // focus thread: sound and focus checks move only when Step is called. For tests and tools.
    void InitStepped(int rate = 44100);
    // With a stepped device: mixes `seconds` of sound, asking the focus provider once per focus
    // interval that passes, and appends the mix (stereo 16-bit frames) to `mixed` when given.
    // Does nothing on a real device.
    void Step(double seconds, std::vector<std::int16_t>* mixed = nullptr);
    bool HasDevice() const { return m_device != nullptr; }
    void LoadSounds(const std::string& fileName);

    void Play(const std::string& name);
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name);
    void SetGroupVolume(float volume, const std::string& group);
    // Once per application update: refills streams and frees the sources of finished sounds.
    void Update();
    // Told, from Update on its thread and outside the lock, the name of each streamed sound that
    // has just played to its end, so a playlist can start the next track in the same update.
    void SetStreamEndedListener(std::function<void(const std::string&)> listener);
    // Seconds until the first playing stream runs out (infinity when none will soon): a loop that
    // sleeps wakes then, so the listener hears of the end at once.
    double SecondsToNextStreamEnd();

    // Pause and resume for window moves and resizes. Sounds stay paused while the window is
    // also in the background, and resume only when neither holds.
    void PauseAll();
    void ResumeAll();
    bool IsRunning();

    // Stops the focus thread, every sound and the device, and empties the table.
    void Shutdown();

    // For the video player's sound track: a source of the pool, 0 when all are busy.
    unsigned int AcquireSource();
    void ReleaseSource(unsigned int source);
    int FreeSources();

    // For tests and tools. The pointer stays valid until Shutdown; read it only while no
    // other thread changes the table.
    const CSound* FindSound(const std::string& name);

private:
    enum PauseReason : unsigned { PAUSE_SYSTEM = 1, PAUSE_FOCUS = 2 };
    void AddPauseReason(unsigned reason);
    void RemovePauseReason(unsigned reason);
    void FocusLoop();
    void CheckFocus();
    bool CreateContext(const int* attributes);
    void StopFocusThread();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    // Set for a stepped device: its mixer, its rate and the stepped time since the last focus check.
    void (*m_render)(ALCdevice*, void*, int) = nullptr;
    int m_steppedRate = 0;
    int m_framesSinceFocus = 0;
    bool m_loaded = false;
    unsigned m_pauseReasons = 0;
    std::map<std::string, std::unique_ptr<CSound>> m_sounds;
    std::map<std::string, float> m_groupVolumes;
    CSourcePool m_pool;
    StreamBuffering m_buffering;
    CResourcesManager* m_resources = nullptr;
    std::mutex m_mutex;

    std::function<void(const std::string&)> m_streamEnded;
    std::vector<std::string> m_endedNow; // the streams that ended in this update
    std::function<bool()> m_isForeground;
    std::mutex m_focusMutex;
    std::condition_variable m_focusWake;
    bool m_stopRequested = false;
    bool m_focusChanged = false;
    std::thread m_focusThread;
};

} // namespace ORX
