// fuzz_replay TARGET FILE...: runs one fuzz target over each file, as libFuzzer would, in the
// normal build. Exits 0 when every file was read (a fault shows as a crash, a sanitizer report
// or a test timeout).

#include "FuzzTarget.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE...\n");
        return 2;
    }
    const ORX::fuzz::TargetFunction run = ORX::fuzz::FindTarget(argv[1]);
    if (!run) {
        std::fprintf(stderr, "fuzz_replay: no target named %s\n", argv[1]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", argv[i]);
            return 2;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s: %s (%zu bytes)\n", argv[1], argv[i], bytes.size());
        std::fflush(stdout);
        run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
