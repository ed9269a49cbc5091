#include "app/BalanceCommand.h"
#include "app/CheckDataCommand.h"
#include "app/IconCommand.h"
#include "app/PlayCommand.h"
#include "app/SimCommand.h"
#include "app/SoakCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// What is wrong with the first word, which must name a command, or nothing when it does (or asks
// for help). CLI11 alone answers both an unknown word and an unknown option with "A subcommand is
// required".
std::optional<std::string> FirstWordProblem(const CLI::App& app, int argc, char** argv) {
    std::string commands;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        commands += (commands.empty() ? "" : ", ") + command->get_name();
    if (argc < 2) return "a command is needed: " + commands;
    const std::string first = argv[1];
    if (first == "-h" || first == "--help" || first == "--version") return std::nullopt;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        if (command->get_name() == first) return std::nullopt;
    return (first.starts_with("-") ? "unknown option " + first : "unknown command '" + first + "'") +
           "; the commands are " + commands;
}

} // namespace

// Every bad command line is answered with one line naming what is wrong, and a non-zero status.
int main(int argc, char** argv) {
    CLI::App app{"Holdout: four heroes hold a strip of ground against waves of zombies."};
    app.set_version_flag("--version", "holdout " HOLDOUT_VERSION);
    app.require_subcommand(1);
    holdout::AddSimCommand(app);
    holdout::AddPlayCommand(app);
    holdout::AddIconCommand(app);
    holdout::AddCheckDataCommand(app);
    holdout::AddSoakCommand(app);
    holdout::AddBalanceCommand(app);
    if (auto problem = FirstWordProblem(app, argc, argv)) {
        std::fprintf(stderr, "holdout: %s (see holdout --help)\n", problem->c_str());
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::RuntimeError& failed) {
        return failed.get_exit_code(); // the command has said why
    } catch (const CLI::ParseError& wrong) {
        std::fprintf(stderr, "holdout: %s (see holdout --help)\n", wrong.what());
        return wrong.get_exit_code();
    }
    return 0;
}
