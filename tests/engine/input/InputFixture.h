/*
 * Gives input tests a world that takes its input from a scripted backend, installed before each
 * test; one Frame() is one poll of it.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/ScriptedInputBackend.h"

#include <gtest/gtest.h>
#include <memory>

namespace test {

// A world whose input comes from a scripted backend.
class InputWorld : public ::testing::Test {
protected:
    void SetUp() override { input.SetBackend(backend); }
    void Frame() { world.Frame(1.f / 60); }

    engine::World world;
    // Declared after world because members are initialised in order and this one asks the world
    // for its system.
    engine::InputSystem& input = world.RequireSystem<engine::InputSystem>();
    std::shared_ptr<engine::ScriptedInputBackend> backend = std::make_shared<engine::ScriptedInputBackend>();
};

} // namespace test
