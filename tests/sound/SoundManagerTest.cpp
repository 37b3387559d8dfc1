#include "SoundTestSupport.h"

#include <AL/al.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

using soundtest::OggTone;
using soundtest::WaitFor;

namespace {

// Time passes only when a test steps it: the manager mixes into a loopback device and checks
// the focus once per 33 ms of stepped time, so no test waits on a clock.
class SoundManagerTest : public testing::Test, public soundtest::SoundFixture {
protected:
    void SetUp() override {
        soundtest::UseNullDevice(); // OpenAL reads it once per process, for the real-time test
        manager.InitStepped();
        ASSERT_TRUE(manager.HasDevice());
        // Small stream buffers so a stream needs many refills within a short test.
        manager.SetStreamBuffering({4, 4096});
    }

    // A sound entry over a tone written to `path`.
    std::string Entry(const std::string& name, const std::string& path, const std::string& extra, double seconds = 0.3,
                      int rate = 22050, int channels = 1, double hz = 441.0) {
        folder.Write(path, OggTone(hz, seconds, rate, channels));
        return "<sound name=\"" + name + "\" path=\"" + path + "\" " + extra + "/>";
    }

    void Load(const std::string& entries) {
        WriteList(entries);
        manager.LoadSounds("xml/sounds.xml");
    }

    const ORX::CSound& Sound(const std::string& name) {
        const ORX::CSound* sound = manager.FindSound(name);
        EXPECT_NE(sound, nullptr) << name;
        return *sound;
    }

    int State(const std::string& name) {
        ALint state = AL_INITIAL;
        if (unsigned source = Sound(name).Source())
            alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    float Gain(const std::string& name) {
        float gain = -1.0f;
        alGetSourcef(Sound(name).Source(), AL_GAIN, &gain);
        return gain;
    }

    // Steps 10 ms at a time with an application update after each; true once `done` holds.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double passed = 0.0; passed < seconds; passed += kStep) {
            if (done())
                return true;
            manager.Step(kStep);
            manager.Update();
        }
        return done();
    }
    void RunFor(double seconds) {
        StepUntil([] { return false; }, seconds);
    }

    static constexpr double kStep = 0.01;
};

} // namespace

// The one test on a device that plays in real time (OpenAL's silent back end), as the game's does.
TEST_F(SoundManagerTest, StreamPlaysToTheVeryEndThenFreesItsSource) {
    manager.Shutdown();
    manager.Init();
    ASSERT_TRUE(manager.HasDevice());
    // 13,230 frames: three refills of the four 4,096-byte buffers and a partial last one.
    Load(Entry("tune", "music/tune.ogg", "streamed=\"1\" group=\"music\"", 0.6));
    const auto started = std::chrono::steady_clock::now();
    manager.Play("tune");
    ASSERT_TRUE(manager.IsPlaying("tune"));
    EXPECT_EQ(manager.FreeSources(), ORX::CSourcePool::kMaxSources - 1);

    ASSERT_TRUE(WaitFor([&] { return !manager.IsPlaying("tune"); }, 5.0, [&] { manager.Update(); }));
    const double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(Sound("tune").StreamedBytes(), 13230u * 2) << "every sample, the last partial buffer too";
    EXPECT_GE(played, 0.5) << "the source played its queue out before it was released";
    EXPECT_EQ(Sound("tune").Source(), 0u);
    EXPECT_EQ(manager.FreeSources(), ORX::CSourcePool::kMaxSources);
}

TEST_F(SoundManagerTest, StreamPlayedAgainContinuesAndStartsOverOnlyAfterStop) {
    Load(Entry("tune", "music/tune.ogg", "streamed=\"1\"", 3.0));
    manager.Play("tune");
    RunFor(0.3);
    const std::size_t streamed = Sound("tune").StreamedBytes();
    const unsigned source = Sound("tune").Source();
    ASSERT_GT(streamed, 4u * 4096) << "refilled while playing";

    manager.Play("tune");
    EXPECT_EQ(Sound("tune").StreamedBytes(), streamed) << "not restarted";
    EXPECT_EQ(Sound("tune").Source(), source);

    manager.Stop("tune");
    EXPECT_FALSE(manager.IsPlaying("tune"));
    EXPECT_EQ(manager.FreeSources(), ORX::CSourcePool::kMaxSources);
    manager.Play("tune");
    EXPECT_TRUE(manager.IsPlaying("tune"));
    EXPECT_EQ(Sound("tune").StreamedBytes(), 4u * 4096) << "a fresh start fills the buffers from the top";
}

TEST_F(SoundManagerTest, FileBytesAreHeldOnlyByAPlayingStream) {
    Load(Entry("tune", "music/tune.ogg", "streamed=\"1\"", 2.0) + Entry("pick", "sounds/pick.ogg", ""));
    EXPECT_EQ(resources.Count(), 1) << "the list only: the effect lives in its buffer, the stream waits";
    manager.Play("pick");
    manager.Play("tune");
    EXPECT_EQ(resources.Count(), 2) << "the playing stream reads its file";
    RunFor(0.2);
    EXPECT_GT(Sound("tune").StreamedBytes(), 4u * 4096);
    manager.Stop("tune");
    EXPECT_EQ(resources.Count(), 1) << "and lets it go when stopped";
    manager.Play("tune");
    EXPECT_TRUE(manager.IsPlaying("tune")) << "a stream plays again after its file was let go";
    EXPECT_EQ(Sound("tune").StreamedBytes(), 4u * 4096);
}

TEST_F(SoundManagerTest, LoopedStreamCarriesOnPastItsEnd) {
    Load(Entry("loop", "music/loop.ogg", "streamed=\"1\" looped=\"1\"", 0.2));
    manager.Play("loop");
    RunFor(0.8);
    EXPECT_TRUE(manager.IsPlaying("loop"));
    EXPECT_EQ(State("loop"), AL_PLAYING);
    EXPECT_GT(Sound("loop").StreamedBytes(), 3u * 4410 * 2) << "went round the loop point several times";
}

TEST_F(SoundManagerTest, EffectRestartsWhenPlayedAgainAndFreesItsSourceWhenDone) {
    Load(Entry("click", "sounds/click.ogg", "", 0.5) + Entry("hum", "sounds/hum.ogg", "looped=\"1\"", 0.1));
    manager.Play("click");
    RunFor(0.2);
    ALint before = 0;
    alGetSourcei(Sound("click").Source(), AL_SAMPLE_OFFSET, &before);
    manager.Play("click");
    ALint after = 0;
    alGetSourcei(Sound("click").Source(), AL_SAMPLE_OFFSET, &after);
    EXPECT_GT(before, 2000);
    EXPECT_LT(after, before) << "restarted from the beginning";

    manager.Play("hum");
    ASSERT_TRUE(StepUntil([&] { return !manager.IsPlaying("click"); }, 3.0));
    EXPECT_EQ(Sound("click").Source(), 0u);
    EXPECT_TRUE(manager.IsPlaying("hum")) << "a looped effect keeps going";
    EXPECT_EQ(manager.FreeSources(), ORX::CSourcePool::kMaxSources - 1);
}

TEST_F(SoundManagerTest, GroupVolumeScalesOnlyItsGroupPlayingOrNot) {
    Load(Entry("theme", "music/theme.ogg", "streamed=\"1\" looped=\"1\" group=\"music\" volume=\"0.8\"", 1.0) +
         Entry("menu", "music/menu.ogg", "streamed=\"1\" group=\"music\"", 1.0) +
         Entry("click", "sounds/click.ogg", "looped=\"1\" group=\"sounds\"", 0.2));
    manager.Play("theme");
    manager.Play("click");
    EXPECT_FLOAT_EQ(Gain("theme"), 0.8f) << "an unset group volume counts as 1";

    manager.SetGroupVolume(0.5f, "music");
    EXPECT_FLOAT_EQ(Gain("theme"), 0.4f);
    EXPECT_FLOAT_EQ(Gain("click"), 1.0f);
    EXPECT_FLOAT_EQ(Sound("menu").GroupVolume(), 0.5f) << "also for a sound that is not playing";
    manager.Play("menu");
    EXPECT_FLOAT_EQ(Gain("menu"), 0.5f);
    manager.SetGroupVolume(0.0f, "Music");
    EXPECT_FLOAT_EQ(Gain("theme"), 0.4f) << "group names match exactly";
}

TEST_F(SoundManagerTest, GroupVolumeSetBeforeTheListAppliesToItsSounds) {
    manager.SetGroupVolume(0.25f, "music");
    Load(Entry("theme", "music/theme.ogg", "streamed=\"1\" group=\"music\""));
    manager.Play("theme");
    EXPECT_FLOAT_EQ(Gain("theme"), 0.25f);
}

TEST_F(SoundManagerTest, PauseAllHoldsWhatPlaysAndResumeAllContinuesExactlyThose) {
    Load(Entry("theme", "music/theme.ogg", "streamed=\"1\" looped=\"1\"", 0.5) +
         Entry("hum", "sounds/hum.ogg", "looped=\"1\"") + Entry("idle", "sounds/idle.ogg", "looped=\"1\"") +
         Entry("late", "sounds/late.ogg", "looped=\"1\""));
    manager.Play("theme");
    manager.Play("hum");
    manager.PauseAll();
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_EQ(State("theme"), AL_PAUSED);
    EXPECT_EQ(State("hum"), AL_PAUSED);
    EXPECT_TRUE(manager.IsPlaying("theme")) << "a paused sound still counts as playing";
    manager.Play("late");
    EXPECT_EQ(State("late"), AL_PAUSED) << "started while paused: waits for the resume";
    RunFor(0.3);
    EXPECT_TRUE(manager.IsPlaying("hum")) << "updates keep a paused sound";

    manager.ResumeAll();
    EXPECT_TRUE(manager.IsRunning());
    EXPECT_EQ(State("theme"), AL_PLAYING);
    EXPECT_EQ(State("hum"), AL_PLAYING);
    EXPECT_EQ(State("late"), AL_PLAYING);
    EXPECT_FALSE(manager.IsPlaying("idle"));
}

TEST_F(SoundManagerTest, FocusThreadPausesInTheBackgroundAndResumesInFront) {
    std::atomic<bool> inFront{true};
    manager.SetFocusProvider([&] { return inFront.load(); });
    Load(Entry("hum", "sounds/hum.ogg", "looped=\"1\""));
    manager.Play("hum");

    inFront = false;
    manager.Step(0.02);
    EXPECT_EQ(State("hum"), AL_PLAYING) << "the focus is asked every 33 ms";
    manager.Step(0.02);
    EXPECT_EQ(State("hum"), AL_PAUSED);
    inFront = true;
    manager.Step(0.04);
    EXPECT_EQ(State("hum"), AL_PLAYING);

    // A window move pauses too; coming back in front must not undo that pause.
    manager.PauseAll();
    inFront = false;
    manager.Step(0.1);
    manager.ResumeAll();
    EXPECT_EQ(State("hum"), AL_PAUSED) << "still in the background";
    inFront = true;
    manager.Step(0.04);
    EXPECT_EQ(State("hum"), AL_PLAYING);
    manager.PauseAll();
    manager.Step(0.1);
    EXPECT_EQ(State("hum"), AL_PAUSED) << "in front but moving";
    manager.ResumeAll();
    EXPECT_EQ(State("hum"), AL_PLAYING);
}

TEST_F(SoundManagerTest, WhenAllSourcesAreBusyANewSoundIsSkipped) {
    std::string entries;
    std::vector<std::string> names;
    for (int i = 0; i <= ORX::CSourcePool::kMaxSources; ++i) {
        names.push_back(std::string("s").append(std::to_string(i)));
        entries.append("<sound name=\"").append(names.back()).append("\" path=\"sounds/hum.ogg\" looped=\"1\"/>");
    }
    folder.Write("sounds/hum.ogg", OggTone(441.0, 0.2, 22050));
    Load(entries);
    for (const std::string& name : names)
        manager.Play(name);
    EXPECT_TRUE(manager.IsPlaying("s15"));
    EXPECT_FALSE(manager.IsPlaying("s16")) << "skipped";
    EXPECT_EQ(manager.AcquireSource(), 0u);

    manager.Stop("s0");
    manager.Play("s16");
    EXPECT_TRUE(manager.IsPlaying("s16"));

    // A source lent to the video player is not handed to a sound until it comes back.
    manager.Stop("s1");
    const unsigned lent = manager.AcquireSource();
    ASSERT_NE(lent, 0u);
    manager.Play("s0");
    EXPECT_FALSE(manager.IsPlaying("s0"));
    manager.ReleaseSource(lent);
    manager.Play("s0");
    EXPECT_TRUE(manager.IsPlaying("s0"));
    EXPECT_EQ(Sound("s0").Source(), lent);
}

TEST_F(SoundManagerTest, FirstDefinitionWinsAlsoAcrossLists) {
    folder.Write("sounds/low.ogg", OggTone(220.0, 0.2, 8000));
    folder.Write("sounds/high.ogg", OggTone(880.0, 0.2, 22050, 2));
    Load(R"(<sound name="pick" path="sounds/low.ogg" volume="0.3"/>
            <sound name="pick" path="sounds/high.ogg" volume="0.9" streamed="1"/>)");
    folder.Write("xml/more.xml", R"(<more><sound name="pick" path="sounds/high.ogg"/></more>)");
    manager.LoadSounds("xml/more.xml");
    EXPECT_EQ(Sound("pick").Path(), "sounds/low.ogg");
    EXPECT_EQ(Sound("pick").Frequency(), 8000);
    EXPECT_FLOAT_EQ(Sound("pick").Volume(), 0.3f);
    EXPECT_FALSE(Sound("pick").IsStreamed());
    manager.Play("pick");
    EXPECT_FLOAT_EQ(Gain("pick"), 0.3f);
}

TEST_F(SoundManagerTest, BadEntriesExistButNeverPlay) {
    folder.Write("sounds/text.ogg", "this is no Ogg Vorbis");
    folder.Write("sounds/empty.ogg", "");
    folder.Write("sounds/tone.wav", OggTone(441.0, 0.2, 22050));
    Load(R"(<sound name="text" path="sounds/text.ogg"/>
            <sound name="empty" path="sounds/empty.ogg" streamed="1"/>
            <sound name="wav" path="sounds/tone.wav"/>
            <sound name="missing" path="sounds/missing.ogg"/>
            <sound name="nopath"/>)");
    for (const char* name : {"text", "empty", "wav", "missing", "nopath"}) {
        ASSERT_NE(manager.FindSound(name), nullptr) << name;
        EXPECT_FALSE(Sound(name).IsLoaded()) << name;
        manager.Play(name);
        EXPECT_FALSE(manager.IsPlaying(name)) << name;
    }
    manager.Play("unknown");
    manager.Stop("unknown");
    EXPECT_FALSE(manager.IsPlaying("unknown"));
    EXPECT_EQ(manager.FreeSources(), ORX::CSourcePool::kMaxSources);
}

// Without a device (never initialised, or after shutdown) everything runs and nothing sounds.
TEST(SoundManagerSilent, EveryOperationWorksWithoutADevice) {
    soundtest::SoundFixture fixture;
    fixture.folder.Write("sounds/tone.ogg", OggTone(441.0, 0.2, 22050));
    fixture.WriteList(
        R"(<sound name="a" path="sounds/tone.ogg"/><sound name="m" path="sounds/tone.ogg" streamed="1"/>)");
    ORX::CSoundManager& manager = fixture.manager;
    EXPECT_FALSE(manager.HasDevice());
    manager.LoadSounds("xml/sounds.xml");
    manager.SetGroupVolume(0.5f, "");
    for (const char* name : {"a", "m"}) {
        manager.Play(name);
        EXPECT_FALSE(manager.IsPlaying(name));
    }
    manager.Update();
    manager.PauseAll();
    manager.ResumeAll();
    EXPECT_EQ(manager.AcquireSource(), 0u);
    manager.Shutdown();
    manager.Play("a");
    manager.Update();
    EXPECT_EQ(manager.FindSound("a"), nullptr) << "shutdown empties the table";
}

TEST_F(SoundManagerTest, AStreamsEndIsToldInTimeForTheNextToFollowWithoutAGap) {
    Load(Entry("first", "music/first.ogg", "streamed=\"1\" group=\"music\"", 0.3, 44100, 2) +
         Entry("second", "music/second.ogg", "streamed=\"1\" group=\"music\"", 0.3, 44100, 2));
    std::vector<std::string> ended;
    manager.SetStreamEndedListener([&](const std::string& name) {
        ended.push_back(name);
        if (name == "first")
            manager.Play("second");
    });
    manager.Play("first");
    std::vector<std::int16_t> mixed;
    for (int step = 0; step < 200 && ended.size() < 2; ++step) {
        manager.Step(kStep, &mixed);
        manager.Update();
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"})) << "each stream is told once, at its end";
    // Between the first sound and the last, the longest silent stretch is at most one update.
    std::size_t first = 0, last = 0, silent = 0, longest = 0;
    for (std::size_t frame = 0; frame < mixed.size() / 2; ++frame)
        if (std::abs(mixed[2 * frame]) > 40) {
            if (first == 0)
                first = frame;
            last = frame;
        }
    for (std::size_t frame = first; frame <= last; ++frame) {
        silent = std::abs(mixed[2 * frame]) > 40 ? 0 : silent + 1;
        longest = std::max(longest, silent);
    }
    EXPECT_GT(last - first, std::size_t(0.55 * 44100)) << "both tones were heard";
    EXPECT_LE(longest, std::size_t(kStep * 44100) + 8) << "frames of silence between the two streams";
}

// A loop that sleeps asks when to wake for a stream's end: never while the file is still being
// read, then when the sound left in the queue runs out, and waking then finds the end.
TEST_F(SoundManagerTest, AStreamSaysWhenItRunsOut) {
    Load(Entry("tune", "music/tune.ogg", "streamed=\"1\"", 0.6));
    EXPECT_TRUE(std::isinf(manager.SecondsToNextStreamEnd())) << "nothing plays";
    manager.Play("tune");
    EXPECT_TRUE(std::isinf(manager.SecondsToNextStreamEnd())) << "the file is still being read";
    ASSERT_TRUE(StepUntil([&] { return !std::isinf(manager.SecondsToNextStreamEnd()); }, 1.0));
    const double left = manager.SecondsToNextStreamEnd();
    EXPECT_GT(left, 0.0);
    EXPECT_LE(left, 4 * 4096 / 2 / 22050.0 + 1e-3) << "no more than the four queued buffers hold";
    bool ended = false;
    manager.SetStreamEndedListener([&](const std::string&) { ended = true; });
    manager.Step(left + kStep);
    manager.Update();
    EXPECT_TRUE(ended) << "waking when told finds the end";
}
