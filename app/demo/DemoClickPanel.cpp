/*
 * Answers two reflected operations: Clicked raises a counter, then shows, sounds and prints it,
 * while Quit prints a line and asks the application to end.
 */
#include "app/demo/DemoClickPanel.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <cstdio>

using holdout::DemoClickPanel;

HOLDOUT_REFLECT(DemoClickPanel) {
    type.Field("Label", &DemoClickPanel::Label)
        .Field("ClickSound", &DemoClickPanel::ClickSound)
        .Field("Clicks", &DemoClickPanel::Clicks)
        .Op("Clicked", &DemoClickPanel::Clicked)
        .Op("Quit", &DemoClickPanel::Quit);
}

namespace holdout {

void DemoClickPanel::Clicked() {
    ++Clicks;
    // Label and sound are each optional; the click is counted and printed without them.
    if (Label) Label->text = "Clicks: " + std::to_string(Clicks);
    if (ClickSound) world().RequireSystem<engine::AudioSystem>().PlaySound(ClickSound);
    std::printf("click %d\n", Clicks);
    // Piped output is buffered, so the flush shows each click at once.
    std::fflush(stdout);
}

void DemoClickPanel::Quit() {
    std::printf("quit\n");
    std::fflush(stdout);
    engine::Application::Get().Quit();
}

} // namespace holdout
