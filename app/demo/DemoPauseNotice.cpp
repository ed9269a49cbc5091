/*
 * Checks the input on each update and, when a pause is requested, counts it and prints the world's
 * time at once, leaving the world running.
 */
#include "app/demo/DemoPauseNotice.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <cstdio>

using holdout::DemoPauseNotice;

HOLDOUT_REFLECT(DemoPauseNotice) {
    type.Field("Requests", &DemoPauseNotice::Requests);
}

namespace holdout {

void DemoPauseNotice::Update() {
    if (!engine::Input::pauseRequested()) return;
    ++Requests;
    std::printf("pause requested at t=%.2fs\n", world().time().time);
    std::fflush(stdout);
}

} // namespace holdout
