#pragma once

// One fuzz target is one function over the bytes of one input. With ORX_FUZZ it is libFuzzer's
// entry point (one executable per target); in the normal build every target is compiled into
// fuzz_replay, which finds it by name, so CTest can replay the crash inputs kept under
// tests/fuzz_cases against the release code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ORX::fuzz {

using TargetFunction = int (*)(const std::uint8_t* data, std::size_t size);
bool RegisterTarget(const char* name, TargetFunction run);
TargetFunction FindTarget(const std::string& name);

// Readers that take several files get them from one input cut at this marker (an XML comment,
// so seeds of one file stay valid documents).
constexpr const char kFileSeparator[] = "<!--next file-->";
std::vector<std::string> SplitFiles(const std::uint8_t* data, std::size_t size, std::size_t maxParts);

} // namespace ORX::fuzz

#ifdef ORX_FUZZ_LIBFUZZER
#define ORX_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define ORX_FUZZ_TARGET(name)                                                                                          \
    static int name##_Target(const std::uint8_t* data, std::size_t size);                                              \
    [[maybe_unused]] static const bool name##_registered = ORX::fuzz::RegisterTarget(#name, name##_Target);            \
    static int name##_Target(const std::uint8_t* data, std::size_t size)
#endif
