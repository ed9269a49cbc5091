#pragma once

// A fuzz harness feeds one input, as outside data, to one of the game's readers. Each harness is a
// file in tests/fuzz/harnesses/ holding one
//
//     HOLDOUT_FUZZ_HARNESS(name) { ... use `input` (a std::string_view) ... }
//
// with `name` the file's own name. The same body is built twice: as a libFuzzer program
// (fuzz_<name>, in the clang sanitizer build) and into holdout_fuzz_replay, which the normal test
// suite runs over the harness's seeds and saved inputs. A harness catches the errors its reader
// is meant to give for bad data; anything else escaping, a crash, a sanitizer report, a hang or a
// runaway allocation is a fault.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace holdout::fuzz {

using HarnessFunction = void (*)(std::string_view input);

// Sets up, once per process, what every harness reads through: the packaged data, a scratch
// overlay directory in front of it, a settings store of its own there, quiet logs.
void Prepare();
// Writes the input as the data file at `relative` of the scratch overlay (for example
// "scenes/FuzzScene.json"), so the reader finds it where it looks for the real ones.
std::filesystem::path WriteData(const std::string& relative, std::string_view input);

bool Register(const char* name, HarnessFunction harness);
HarnessFunction Find(std::string_view name);

} // namespace holdout::fuzz

#define HOLDOUT_FUZZ_HARNESS_BODY(name) static void FuzzHarness_##name(std::string_view input)

#ifdef HOLDOUT_FUZZ_LIBFUZZER
#define HOLDOUT_FUZZ_HARNESS(name)                                                                           \
    HOLDOUT_FUZZ_HARNESS_BODY(name);                                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                \
        holdout::fuzz::Prepare();                                                                            \
        FuzzHarness_##name(std::string_view(reinterpret_cast<const char*>(data), size));                     \
        return 0;                                                                                            \
    }                                                                                                        \
    HOLDOUT_FUZZ_HARNESS_BODY(name)
#else
#define HOLDOUT_FUZZ_HARNESS(name)                                                                           \
    HOLDOUT_FUZZ_HARNESS_BODY(name);                                                                         \
    [[maybe_unused]] static const bool kFuzzHarnessRegistered_##name =                                       \
        holdout::fuzz::Register(#name, FuzzHarness_##name);                                                  \
    HOLDOUT_FUZZ_HARNESS_BODY(name)
#endif
