// profile_save_loop FOLDER
// Loads the profiles in FOLDER (creating one player the first time), then saves forever: each
// round adds one to "trophy_10" and changes the name's length, and reports the count it saved
// on stdout once the save is complete.

#include "core/Log.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "shell/ProfileStore.h"

#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    ORX::Log().SetConsoleEnabled(false);
    const std::string folder = std::string(argv[1]) + "/";
    ORX::CEditionsMap editions;
    ORX::CFileSystem files(folder, editions);

    ProfileContext context;
    context.levelsCount = 60;
    context.trophyDefinitions = {{"trophy_10", 1000000, 0, false}};
    CProfileStore store(files, ProfileStoreSettings{}, context);
    store.LoadFromFolder(folder);
    if (store.GetCreatedCount() == 0)
        store.AddPlayer("Crash");

    CGamePlayer& player = store.GetCurrent();
    for (;;) {
        const int next = player.FindTrophy(player.GetCurrentMode(), "trophy_10")->count + 1;
        player.SetName("Crash" + std::string(std::size_t(next % 17), '+'));
        player.AddTrophyProgress("trophy_10", 1);
        store.SaveIfChanged(); // as the game does after the frame
        const std::string line = std::to_string(next) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) < 0)
            return 1;
    }
}
