/*
 * Adds a subcommand that fills a set of options while parsing, then paints the icon in memory and
 * writes it out as a PNG. Either step failing prints a message to stderr and ends the command with
 * status 1.
 */
#include "app/IconCommand.h"

#include "app/AppIcon.h"
#include "engine/render/PngWriter.h"

#include <cstdio>
#include <memory>

namespace holdout {

void AddIconCommand(CLI::App& app) {
    struct Options {
        std::string file;
        int size = 256;
    };
    // Shared with the callback, which runs after this function has returned and still needs the
    // parsed values.
    auto options = std::make_shared<Options>();
    CLI::App* icon = app.add_subcommand("icon", "Write the game's icon as a PNG file");
    icon->add_option("file", options->file, "The PNG file to write")->required();
    icon->add_option("--size", options->size, "Width and height in pixels (default 256)")
        ->check(CLI::Range(16, 1024));
    icon->callback([options] {
        std::string error;
        auto rgba = PaintAppIcon(options->size, error);
        if (!rgba) {
            std::fprintf(stderr, "holdout icon: %s\n", error.c_str());
            throw CLI::RuntimeError(1);
        }
        if (!engine::PngWriter::Write(options->file, options->size, options->size, *rgba)) {
            std::fprintf(stderr, "holdout icon: cannot write %s\n", options->file.c_str());
            throw CLI::RuntimeError(1);
        }
    });
}

} // namespace holdout
