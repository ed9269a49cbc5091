#include "app/IconCommand.h"
#include "app/PlayCommand.h"
#include "app/SimCommand.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Holdout: four heroes hold a strip of ground against waves of zombies."};
    app.set_version_flag("--version", "holdout " HOLDOUT_VERSION);
    app.require_subcommand(1);
    holdout::AddSimCommand(app);
    holdout::AddPlayCommand(app);
    holdout::AddIconCommand(app);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
