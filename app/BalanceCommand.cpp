/*
 * Measures how often levels are won by running this same program's `sim` command many times in
 * parallel. The options are checked against the level list, then expanded into one job for every
 * configuration, level and seed. Each job is a child process that leaves its outcome as a JSON
 * file in a scratch directory, where it is read back as soon as the child ends. The outcomes are
 * then summed into rows for the printed tables, the CSV file and the chart. One failed run ends
 * the whole measurement without a report.
 */
#include "app/BalanceCommand.h"

#include "app/BalanceChart.h"
#include "app/BalanceTable.h"
#include "app/Session.h"
#include "engine/core/Json.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace holdout {

namespace fs = std::filesystem;

namespace {

// The defaults hold for every option not given on the command line.
struct BalanceOptions {
    std::string levels = "all";
    int seeds = 20;
    uint64_t firstSeed = 1;
    int players = 1;
    std::string upgrades = "both";
    // hardware_concurrency() may return 0 when the number of cores is unknown, so at least one job
    // is kept.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double seconds = 3600;
    std::string csv = "balance.csv";
    std::string chart = "balance.png";
    std::vector<std::string> dataOverlays;
};

// Every spell of the spells screen (0 to 20) and every weapon at its fifth upgrade.
constexpr int kSpells = 21, kSpellSlots = 30, kWeapons = 6, kWeaponSlots = 20, kTopUpgrade = 5;

// Builds a saved array as text, with `value` in the first `count` slots and 0 in the rest:
// Stored(2, 5, 4) gives "5|5|0|0".
std::string Stored(int count, int value, int slots) {
    std::string text;
    for (int i = 0; i < slots; ++i) text += (i ? "|" : "") + std::to_string(i < count ? value : 0);
    return text;
}

// "all", or numbers and ranges such as "1-3,7" of the 1-based places in the level list.
std::optional<std::vector<int>> ParseLevels(const std::string& text, int count, std::string& error) {
    std::vector<int> levels;
    if (text == "all") {
        for (int i = 1; i <= count; ++i) levels.push_back(i);
        return levels;
    }
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        int first = 0, last = 0;
        char dash = 0;
        std::stringstream one(part);
        if (!(one >> first)) {
            error = "--levels: '" + part + "' is not a level number or range";
            return std::nullopt;
        }
        last = first;
        // A lone number ends here because no further character can be read, and keeps last =
        // first. In "1-3" the dash is read and then 3; "3x" fails on the character and "3-" on the
        // missing number.
        if (one >> dash && (dash != '-' || !(one >> last))) {
            error = "--levels: '" + part + "' is not a level number or range";
            return std::nullopt;
        }
        // Also catches reversed ranges such as "5-2", and "-3", which reads as the number minus
        // three.
        if (first < 1 || last > count || first > last) {
            error = "--levels: '" + part + "' is outside the level list (1 to " + std::to_string(count) + ")";
            return std::nullopt;
        }
        // Overlapping parts count once: "1-3,2" gives 1, 2, 3. A level listed twice would
        // otherwise be played twice with the same seeds.
        for (int level = first; level <= last; ++level)
            if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// One simulator process: its arguments and where it writes how the level ended.
struct Job {
    // Its `outcome` stays at the defaults until RunAll has read the result file.
    BalanceRun run;
    std::vector<std::string> args;
    fs::path result;
};

// Starts `program` with its output discarded and returns without waiting for it; -1 means it could
// not be started.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args) {
    // The pointers refer to the caller's strings, which have to live until posix_spawn returns.
    // The casts are there because it takes char* arguments, and the list must end with a null
    // pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Many simulators write at once, and their output would break up the progress line and the
    // tables.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : pid;
}

// Reads what a simulator left behind. A file that is absent, cut short or lacks a field gives
// nothing, as `at` and the parser throw, so a half-written result is not taken for a real one.
std::optional<LevelOutcome> ReadOutcome(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    try {
        engine::Json j = engine::Json::parse(in);
        LevelOutcome o;
        o.result = j.at("result").get<std::string>();
        o.time = j.at("time").get<double>();
        o.wave = j.at("wave").get<int>();
        o.waves = j.at("waves").get<int>();
        o.kills = j.at("kills").get<int>();
        o.diamonds = j.at("diamonds").get<int>();
        return o;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Runs the jobs, at most `parallel` at a time; false when one of them fails.
bool RunAll(std::vector<Job>& jobs, int parallel, std::string& error) {
    std::error_code unknown;
    // The link names the running program itself, so the children come from the same build whatever
    // the working directory or PATH.
    const std::string program = fs::read_symlink("/proc/self/exe", unknown).string();
    if (unknown) {
        error = "cannot find the holdout program to run the simulator with: " + unknown.message();
        return false;
    }
    // Maps each live child to its place in `jobs`, since children end in any order and waitpid
    // reports just the process id.
    std::map<pid_t, size_t> running;
    size_t next = 0, done = 0;
    while (done < jobs.size()) {
        // Tops the pool up before each wait. With 4 at a time and 10 jobs, four start at once, and
        // then one more for each that ends until none is left.
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            pid_t pid = Spawn(program, jobs[next].args);
            if (pid < 0) {
                error = "could not start " + program + ": " + std::strerror(errno);
                for (auto& [child, index] : running) ::kill(child, SIGTERM);
                return false;
            }
            running[pid] = next++;
        }
        int status = 0;
        pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal that interrupts the wait says nothing about the children, so it simply
            // waits again.
            if (errno == EINTR) continue;
            error = std::string("waiting for the simulator: ") + std::strerror(errno);
            return false;
        }
        auto it = running.find(pid);
        // waitpid(-1) reports any child of this process; one that was not started here must not
        // count as a finished job.
        if (it == running.end()) continue;
        Job& job = jobs[it->second];
        running.erase(it);
        ++done;
        // Read after the child has ended, when it can no longer be writing the file.
        auto outcome = ReadOutcome(job.result);
        // Ending by a signal, a nonzero exit code and an unreadable result all count as failure.
        // Leaving such a run out would shift the win rate without a word.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !outcome) {
            error = job.run.scene + " with seed " + std::to_string(job.run.seed) +
                    " did not finish (run it with `holdout sim --scene " + job.run.scene + " --seed " +
                    std::to_string(job.run.seed) + " --autopilot --waves` to see why)";
            for (auto& [child, index] : running) ::kill(child, SIGTERM);
            // The stopped children are also waited for, so that none is still writing in the
            // scratch directory when the caller removes it.
            for (auto& [child, index] : running) ::waitpid(child, nullptr, 0);
            return false;
        }
        job.run.outcome = *outcome;
        // The carriage return rewrites the same line. It goes to stderr to keep the tables on
        // stdout clean when they are redirected.
        std::fprintf(stderr, "\r%zu of %zu runs done", done, jobs.size());
        std::fflush(stderr);
    }
    std::fprintf(stderr, "\n");
    return true;
}

// Carries out the whole measurement and returns the exit code: 0 when everything was written, 2
// for a bad level choice, 1 for other failures.
int RunBalance(const BalanceOptions& o) {
    // Needed before the level list is read, since an overlay may replace that scene. The children
    // start afresh and get the same directories as --data arguments below.
    for (const std::string& dir : o.dataOverlays) engine::DataPaths::Get().AddOverlay(dir);
    std::vector<std::string> list;
    try {
        list = LevelList(engine::SceneFiles::ResolvedScene(kLevelSelection));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "holdout balance: %s\n", e.what());
        return 1;
    }
    if (list.empty()) {
        std::fprintf(stderr, "holdout balance: the level-selection scene lists no level\n");
        return 1;
    }
    std::string error;
    auto levels = ParseLevels(o.levels, static_cast<int>(list.size()), error);
    if (!levels) {
        std::fprintf(stderr, "holdout balance: %s\n", error.c_str());
        return 2;
    }
    // "both" passes both tests and "none" or "all" just one. The runs without upgrades come first.
    std::vector<bool> configurations;
    if (o.upgrades != "all") configurations.push_back(false);
    if (o.upgrades != "none") configurations.push_back(true);

    // The process id in the name keeps two measurements running at the same time out of each
    // other's files.
    const fs::path scratch = fs::temp_directory_path() / ("holdout-balance-" + std::to_string(::getpid()));
    std::error_code cannot;
    fs::create_directories(scratch, cannot);
    if (cannot) {
        std::fprintf(stderr, "holdout balance: cannot make %s: %s\n", scratch.c_str(),
                     cannot.message().c_str());
        return 1;
    }
    std::vector<Job> jobs;
    // The number of jobs is the product of the three loops: 2 configurations, 10 levels and 20
    // seeds make 400.
    for (bool upgrades : configurations)
        for (int level : *levels)
            for (int k = 0; k < o.seeds; ++k) {
                Job job;
                // Every level and configuration gets the same seeds, so the configurations are
                // compared on equal terms. With first seed 5 and 3 seeds these are 5, 6 and 7.
                job.run = {upgrades, level, list[static_cast<size_t>(level - 1)], o.firstSeed + k, {}};
                // The job's place in the list makes its file names unique. Each job also gets a
                // store path of its own, so that parallel runs do not share one.
                const std::string name = std::to_string(jobs.size());
                job.result = scratch / (name + ".json");
                job.args = {"sim",
                            "--scene",
                            job.run.scene,
                            "--seed",
                            std::to_string(job.run.seed),
                            "--players",
                            std::to_string(o.players),
                            "--autopilot",
                            "--seconds",
                            std::to_string(o.seconds),
                            "--store",
                            (scratch / (name + "-store.json")).string(),
                            "--result",
                            job.result.string()};
                for (const std::string& dir : o.dataOverlays)
                    job.args.insert(job.args.end(), {"--data", dir});
                // The upgrades are handed over as stored values: 21 ones and 9 zeros for the
                // spells, 6 fives and 14 zeros for the weapons.
                if (upgrades)
                    job.args.insert(job.args.end(),
                                    {"--set", "SpellsArray=" + Stored(kSpells, 1, kSpellSlots), "--set",
                                     "WeaponsLevelsArray=" + Stored(kWeapons, kTopUpgrade, kWeaponSlots)});
                jobs.push_back(std::move(job));
            }
    const auto started = std::chrono::steady_clock::now();
    // The outcomes are copied into the jobs in here, so the scratch directory can go right
    // afterwards, whether the runs succeeded or not.
    const bool finished = RunAll(jobs, std::max(1, o.jobs), error);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (!finished) {
        std::fprintf(stderr, "holdout balance: %s\n", error.c_str());
        return 1;
    }
    std::vector<BalanceRun> runs;
    for (const Job& job : jobs) runs.push_back(job.run);
    const std::vector<BalanceRow> rows = Summarise(runs);
    PrintBalanceTables(std::cout, rows, o.players, o.seeds);
    std::printf("\n%zu runs in %.0f s with %d jobs\n", jobs.size(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), o.jobs);

    std::ofstream csv(o.csv);
    WriteBalanceCsv(csv, rows);
    // Also catches a file that could not be opened, as the stream has been in a failed state since
    // then.
    if (!csv.good()) {
        std::fprintf(stderr, "holdout balance: cannot write %s\n", o.csv.c_str());
        return 1;
    }
    char subtitle[128];
    // The heroes always add up to four: 1 player reads as "1 player with 3 computer partners".
    std::snprintf(subtitle, sizeof subtitle, "%d player%s with %d computer partner%s, %d seed%s a level",
                  o.players, o.players == 1 ? "" : "s", 4 - o.players, 4 - o.players == 1 ? "" : "s", o.seeds,
                  o.seeds == 1 ? "" : "s");
    // Passes the length of the full level list, not the last level played, so the marks for the
    // last level appear just when that level was measured.
    if (!DrawBalanceChart(rows, static_cast<int>(list.size()), subtitle, o.chart)) {
        std::fprintf(stderr, "holdout balance: cannot write %s\n", o.chart.c_str());
        return 1;
    }
    std::printf("table written to %s, chart to %s\n", o.csv.c_str(), o.chart.c_str());
    return 0;
}

} // namespace

void AddBalanceCommand(CLI::App& app) {
    // Shared with the callback, because the parser fills the fields and runs the callback long
    // after this function has returned.
    auto options = std::make_shared<BalanceOptions>();
    CLI::App* balance = app.add_subcommand(
        "balance", "Play levels on the autopilot over many seeds and report how often each is won");
    balance->add_option("--levels", options->levels,
                        "Places in the level list: all (default), or numbers and ranges such as 1-3,7");
    balance
        ->add_option("--seeds", options->seeds,
                     "Runs a level and configuration, seeds 1, 2, ... (default 20)")
        ->check(CLI::PositiveNumber);
    balance->add_option("--first-seed", options->firstSeed, "The first seed (default 1)");
    balance
        ->add_option("--players", options->players,
                     "Human players steered by the autopilot, 1 to 4 (default 1)")
        ->check(CLI::Range(1, 4));
    balance
        ->add_option("--upgrades", options->upgrades,
                     "none: nothing bought; all: every weapon upgrade and spell; both (default)")
        ->check(CLI::IsMember({"none", "all", "both"}));
    balance->add_option("--jobs", options->jobs, "Simulator processes at a time (default: one a core)")
        ->check(CLI::PositiveNumber);
    balance->add_option("--seconds", options->seconds, "Simulated seconds a run may last (default 3600)")
        ->check(CLI::PositiveNumber);
    balance->add_option("--csv", options->csv, "Where the table goes as CSV (default balance.csv)");
    balance->add_option("--chart", options->chart, "Where the chart goes as PNG (default balance.png)");
    balance->add_option("--data", options->dataOverlays,
                        "Directory searched before the packaged data (repeatable)");
    balance->callback([options] {
        int code = RunBalance(*options);
        // A callback has no return value; the exception carries the exit code out of CLI11's
        // parsing.
        if (code != 0) throw CLI::RuntimeError(code);
    });
}

} // namespace holdout
