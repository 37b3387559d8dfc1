// mahjong_level_check: runs the level editor's play checks over level files.
//   mahjong_level_check LEVEL.xml...
// Prints one line per level the editor would refuse to play, with the editor's message and the
// first unpaired face when there is one, and per level with a tile the editor could not have
// placed (resting on nothing); exits with 1 when any level fails.

#include "mahjong/LevelFile.h"
#include "mahjong/LevelPlayCheck.h"

#include <pugixml.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mahjong_level_check LEVEL.xml...\n");
        return 2;
    }
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        pugi::xml_document document;
        if (!document.load_file(argv[i])) {
            std::printf("%s: not readable XML\n", argv[i]);
            ++failed;
            continue;
        }
        const CLevelData level = ReadLevel(document, argv[i]);
        std::string problem = ValidateForPlay(level.objects);
        if (problem.empty())
            problem = FloatingTileProblem(level.objects);
        if (problem.empty())
            continue;
        const CPairCheck pairs = CheckPairs(level.objects);
        std::printf("%s: %s (%zu tiles, %d gold)%s%s\n", argv[i], problem.c_str(), level.objects.size(),
                    level.goldTotal, pairs.ok ? "" : ", ", pairs.problem.c_str());
        ++failed;
    }
    std::printf("%d of %d levels fail the editor's play checks\n", failed, argc - 1);
    return failed == 0 ? 0 : 1;
}
