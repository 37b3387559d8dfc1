// art_gen: draws every picture of the games into a resource folder.
//   art_gen <resources> [trophy definition files...]   all pictures
//   art_gen --tile-sheet <set folder> <out.png> [--grey] review sheet of a tile set
//   art_gen --folder-sheet <folder> <out.png>           review sheet of every picture in a folder
//   art_gen --mock-screen <resources> <out.png>         a Mahjong screen composed for review
//   art_gen --app-icon <game> <icon name> <hicolor>     the game's desktop icon at every size
//   art_gen --level-sheet <levels folder> <out.png> [pack]  Mahjong layouts, all packs or one
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "LevelSheet.h"
#include "Paint.h"
#include "Pictures.h"
#include "TileArt.h"

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--tile-sheet") == 0)
        return art::WriteTileSheet(argv[2], argv[3], argc >= 5 && std::strcmp(argv[4], "--grey") == 0) ? 0 : 1;
    if (argc >= 4 && std::strcmp(argv[1], "--folder-sheet") == 0)
        return art::WriteFolderSheet(argv[2], argv[3]) ? 0 : 1;
    if (argc >= 4 && std::strcmp(argv[1], "--level-sheet") == 0)
        return art::WriteLevelSheet(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : 0) ? 0 : 1;
    if (argc >= 4 && std::strcmp(argv[1], "--mock-screen") == 0)
        return art::WriteMockScreen(argv[2], argv[3]) ? 0 : 1;
    if (argc == 5 && std::strcmp(argv[1], "--app-icon") == 0)
        return art::WriteAppIcons(argv[2], argv[3], argv[4]) ? 0 : 1;
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: art_gen <resources folder> [trophy definition files...]\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::vector<std::string> trophyFiles(argv + 2, argv + argc);
    const std::vector<std::function<bool()>> jobs = {
        [&] { return art::WriteTileSet(1, root + "/images/game/tiles/1"); },
        [&] { return art::WriteTileSet(2, root + "/images/game/tiles/2"); },
        [&] { return art::WriteUiKit(root); },
        [&] { return art::WriteLogosAndPacks(root); },
        [&] { return art::WriteBackgrounds(root); },
        [&] { return art::WriteSplashAndComics(root); },
        [&] { return art::WriteHud(root); },
        [&] { return art::WriteNonogramPictures(root); },
        [&] { return art::WriteEditorPictures(root); },
        [&] { return art::WriteTrophies(root, trophyFiles); },
    };
    // Two workers: the build machine has two cores and the jobs are independent.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!jobs[i]())
                ok = false;
    };
    std::thread second(worker);
    worker();
    second.join();
    if (!ok) {
        std::fprintf(stderr, "art_gen: some pictures could not be written\n");
        return 1;
    }
    return 0;
}
