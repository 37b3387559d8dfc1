// orxpack: builds, lists and unpacks "game.pack" archives.
//   orxpack create FOLDER OUT.pack
//   orxpack list PACK
//   orxpack extract PACK FOLDER

#include "resources/PackArchive.h"

#include <cstdio>
#include <string>

namespace {

// Returns 2, so a script can tell a wrong command line from a failed job, for which Fail returns
// 1.
int Usage() {
    std::fprintf(stderr, "usage: orxpack create FOLDER OUT.pack | list PACK | extract PACK FOLDER\n");
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "orxpack: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    // WritePackFromFolder reports through its string: empty means success, anything else is the
    // message to print.
    if (command == "create" && argc == 4) {
        std::string error = ORX::WritePackFromFolder(argv[2], argv[3]);
        return error.empty() ? 0 : Fail(error);
    }
    ORX::CPackReader pack;
    // The two reading commands share the open step; the rest ends in the usage text, as does
    // "create" with a missing argument.
    if ((command == "list" && argc == 3) || (command == "extract" && argc == 4)) {
        if (!pack.Open(argv[2]))
            return Fail(std::string("cannot open ") + argv[2]);
    } else {
        return Usage();
    }
    if (command == "list") {
        for (const auto& [name, entry] : pack.Entries())
            std::printf("%10u  %s\n", entry.size, name.c_str());
        return 0;
    }
    // Getting here means extract with argc 4, so argv[3] exists.
    std::string error = ORX::ExtractPack(pack, argv[3]);
    return error.empty() ? 0 : Fail(error);
}
