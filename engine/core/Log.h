#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Messages for the player or the level designer. They go to standard error and to every sink
// (the on-screen message area, tests); the last few hundred stay in memory.
class Log {
public:
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    // Reports a warning only the first time `key` is seen in this run.
    static void WarningOnce(const std::string& key, const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    static const std::vector<LogEntry>& Recent();
    static void ClearRecent();
    static void SetQuiet(bool quiet); // keeps standard error clean in benchmarks
    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

} // namespace engine
