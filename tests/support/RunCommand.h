#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace test {

struct RunResult {
    int exitCode; // -1 when the command did not exit by itself
    std::string output;
};

// Runs a shell command and collects what it prints on standard output (add "2>&1" for errors).
inline RunResult RunCommand(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace test
