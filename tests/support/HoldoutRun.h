#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace test {

struct RunResult {
    int exitCode;
    std::string output; // standard output and standard error
};

// Runs the holdout executable with `args` (after `environment`, for example "env LANG=ru_RU") and
// gathers what it prints.
inline RunResult RunHoldout(const std::string& args, const std::string& environment = "") {
    std::string command = environment + " " + HOLDOUT_EXECUTABLE + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace test
