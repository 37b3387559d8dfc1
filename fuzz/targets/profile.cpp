// A player's profile: the input holds player_0.dat (scrambled as the game stores it),
// player_0.dat.size, player_0.dat.size.next and players.dat, cut at the file marker. The seeds
// carry unscrambled documents; the target scrambles the first part when the input's first
// byte is '<', so mutations work on the XML.
#include "FuzzFolder.h"
#include "FuzzTarget.h"

#include "shell/ProfileFiles.h"
#include "shell/ProfileStore.h"

ORX_FUZZ_TARGET(profile) {
    static ORX::fuzz::CFuzzFolder folder;
    ORX::fuzz::SilenceLog();
    folder.Clear();
    auto parts = ORX::fuzz::SplitFiles(data, size, 4);
    if (!parts[0].empty() && parts[0][0] == '<') {
        if (parts[1].empty())
            parts[1] = EncodeSizeRecord(parts[0].size());
        ScrambleProfileBytes(parts[0]);
    }
    folder.Write("player_0.dat", parts[0]);
    folder.Write("player_0.dat.size", parts[1]);
    if (!parts[2].empty())
        folder.Write("player_0.dat.size.next", parts[2]);
    folder.Write("players.dat", parts[3]);

    ProfileContext context;
    context.levelsCount = 60;
    context.levelsInPack = 20;
    context.trophyDefinitions = {{"trophy_1", 5, 0, false}, {"trophy_10", 3, 0, false}};
    context.defaultName = [] { return std::string("Player"); };
    CProfileStore store(folder.Files(), {true, false, size % 2 != 0}, context);
    store.LoadFromFolder(folder.Root());
    store.GetCurrent().GetName();
    return 0;
}
