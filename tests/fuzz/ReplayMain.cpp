// Runs saved inputs through a harness without libFuzzer, so that the normal test suite, built with
// any compiler, keeps every fault found once found:
//     holdout_fuzz_replay <harness> <file or directory>...
// A directory stands for every file under it. Exit status 0 when every input ran through.
#include "tests/fuzz/FuzzHarness.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: holdout_fuzz_replay <harness> <file or directory>...\n";
        return 2;
    }
    holdout::fuzz::HarnessFunction harness = holdout::fuzz::Find(argv[1]);
    if (!harness) {
        std::cerr << "holdout_fuzz_replay: no harness named " << argv[1] << "\n";
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        fs::path given = argv[i];
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::recursive_directory_iterator(given))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(given)) {
            inputs.push_back(given);
        } else {
            std::cerr << "holdout_fuzz_replay: " << given << " does not exist\n";
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    holdout::fuzz::Prepare();
    for (const fs::path& file : inputs) {
        std::ifstream in(file, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::cout << "replaying " << file.string() << "\n" << std::flush;
        harness(data);
    }
    std::cout << argv[1] << ": " << inputs.size() << " inputs replayed\n";
    return 0;
}
