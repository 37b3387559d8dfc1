// Kills a process that keeps saving a profile at random moments, hundreds of times, and checks
// that every load afterwards finds the last completed save or the one in flight.

#include "ProfileTestSupport.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct KilledRun {
    int lastReported = -1; // the count of the last save the helper finished and reported
};

// Starts the helper, lets it run for the given time, kills it and collects what it reported.
KilledRun RunAndKill(const std::string& folder, std::chrono::microseconds runFor) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(ORX_PROFILE_SAVE_LOOP, ORX_PROFILE_SAVE_LOOP, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::this_thread::sleep_for(runFor);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(got));
    close(pipeFds[0]);

    KilledRun run;
    std::size_t end = output.rfind('\n');
    if (end != std::string::npos) {
        std::size_t start = output.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        run.lastReported = std::atoi(output.substr(start, end - start).c_str());
    }
    return run;
}

} // namespace

TEST_F(ProfileStoreTest, KilledWhileSavingAlwaysLeavesTheOldOrTheNewProfile) {
    constexpr int kKills = 300;
    std::srand(20261215);
    int known = 0;       // count of the newest save known to be complete
    int interrupted = 0; // kills that left the loaded count above the last reported one
    for (int kill = 0; kill < kKills; ++kill) {
        const KilledRun run = RunAndKill(temp.Str(), std::chrono::microseconds(std::rand() % 60000));
        if (run.lastReported > known)
            known = run.lastReported;

        ProfileContext context;
        context.levelsCount = 60;
        context.trophyDefinitions = {{"trophy_10", 1000000, 0, false}};
        CProfileStore store(files, ProfileStoreSettings{}, context);
        store.LoadFromFolder(Folder());
        if (known == 0 && store.GetCreatedCount() == 0)
            continue; // killed before the first player was created: nothing to lose yet

        ASSERT_EQ(store.GetCreatedCount(), 1) << "after kill " << kill;
        CGamePlayer& player = store.GetCurrent();
        ASSERT_FALSE(player.IsCorrupted()) << "after kill " << kill;
        const int count = player.FindTrophy(PROFILE_MODE_RELAXED, "trophy_10")->count;
        ASSERT_GE(count, known) << "a completed save was lost, kill " << kill;
        ASSERT_LE(count, known + 1) << "kill " << kill;
        if (count > 0) {
            ASSERT_EQ(player.GetName(), "Crash" + std::string(std::size_t(count % 17), '+')) << "kill " << kill;
        }
        interrupted += count > known;
        known = count;
    }
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_GT(known, kKills / 10); // the helper really saved between the kills
    RecordProperty("saves", known);
    RecordProperty("kills_after_an_unreported_save", interrupted);
}
