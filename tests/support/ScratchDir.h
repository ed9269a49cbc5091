#pragma once

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace test {

// A fresh directory for the running test, removed afterwards; tests of one binary may run in
// parallel processes, hence the process id in the name.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& purpose)
        : path_(std::filesystem::temp_directory_path() /
                ("holdout-" + purpose + "-" + std::to_string(::getpid()) + "-" + TestName())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

private:
    // A parameterised test's name holds a '/', which would leave an empty parent behind.
    static std::string TestName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    std::filesystem::path path_;
};

} // namespace test
