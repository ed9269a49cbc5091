/*
 * Registers a subcommand that lays the given directories over the packaged data, runs the data
 * check and prints one line for each problem found.
 */
#include "app/CheckDataCommand.h"

#include "app/DataCheck.h"
#include "engine/data/DataPaths.h"

#include <cstdio>
#include <cstdlib>

namespace holdout {

void AddCheckDataCommand(CLI::App& app) {
    auto dirs = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand(
        "check-data",
        "Read every scene, template, table, skeleton, sound and sprite and report what is wrong");
    command->add_option("DIR", *dirs, "Directories laid over the packaged data, as --data does")
        ->check(CLI::ExistingDirectory);
    command->callback([dirs] {
        // The overlays have to be in place before the check, which would otherwise not see their
        // files.
        for (const std::string& dir : *dirs) engine::DataPaths::Get().AddOverlay(dir);
        std::vector<DataProblem> problems = CheckData();
        for (const DataProblem& problem : problems) std::printf("%s\n", problem.Text().c_str());
        if (problems.empty()) std::printf("check-data: no problems found\n");
        std::fflush(stdout);
        // Ends the program from inside the callback, with 1 when there are problems, so that
        // scripts can act on it.
        std::exit(problems.empty() ? 0 : 1);
    });
}

} // namespace holdout
