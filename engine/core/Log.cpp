/*
 * Sends each message to standard error, then to a bounded history, then to the registered sinks,
 * all held in one state built on first use. Quiet mode silences standard error alone; history and
 * sinks still get everything.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <set>

namespace engine {

namespace {
struct LogState {
    std::vector<LogEntry> recent;
    std::set<std::string> onceKeys;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    bool quiet = false;
};
LogState& State() {
    static LogState s;
    return s;
}
constexpr size_t kRecentLimit = 512;
} // namespace

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = State();
    if (!s.quiet) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    // At 512 entries the oldest 256 go at once, so the shift is paid once per 256 messages instead
    // of on each one.
    if (s.recent.size() >= kRecentLimit)
        s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentLimit / 2);
    s.recent.push_back({level, text});
    auto sinks = s.sinks; // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(s.recent.back());
}

void Log::WarningOnce(const std::string& key, const std::string& text) {
    // ClearRecent leaves the keys alone, so a warning cleared from the history is still not
    // repeated.
    if (State().onceKeys.insert(key).second) Warning(text);
}

const std::vector<LogEntry>& Log::Recent() {
    return State().recent;
}
void Log::ClearRecent() {
    State().recent.clear();
}
void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids count up from 1 and are not handed out again after a removal.
    s.sinks[s.nextSink] = std::move(sink);
    return s.nextSink++;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

} // namespace engine
