/*
 * Gives the physics tests a world with known layers and a journal of the trigger calls made in it.
 * Recorders append to one shared list in the order the calls arrive, and TakeJournal hands the
 * list over and leaves it empty, so a test alternates between running frames and taking lines. The
 * settings are shared as well, so they are applied before each test and reset after it.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

// Writes every trigger call it receives as "self enter other" into one shared journal.
class ContactRecorder : public engine::Behaviour {
public:
    // Built at first use and shared by the recorders of every object and world, so calls to
    // different objects keep their order.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("exit", other); }

private:
    void Note(const char* what, engine::Collider2D& other) {
        Journal().push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

// A world with the test layers: "Ghosts" touches nothing, "Red" and "Blue" touch each other
// and "Default", which also touches itself.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PhysicsSettings::Get().Apply(
            engine::Json::parse(R"({"layers": ["Default", "Ghosts", "Red", "Blue"],
                                    "touch": [["Default", "Default"], ["Default", "Red"],
                                              ["Default", "Blue"], ["Red", "Blue"]], "gravity": [0, -10]})"),
            "test layers");
        // Lines an earlier test left untaken must not count in this one.
        ContactRecorder::Journal().clear();
    }
    void TearDown() override { engine::PhysicsSettings::Get().Reset(); }

    engine::GameObject* Object(const std::string& name, engine::Vec2 at,
                               engine::Transform* parent = nullptr) {
        engine::GameObject* o = world.CreateObject(name, parent);
        o->transform().SetPosition({at.x, at.y, 0});
        return o;
    }
    // A trigger by default, because two solid colliders make no contact.
    engine::BoxCollider2D* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               bool trigger = true, engine::Transform* parent = nullptr) {
        auto* box = Object(name, at, parent)->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    engine::CircleCollider2D* Circle(const std::string& name, engine::Vec2 at, float radius,
                                     bool trigger = true) {
        auto* circle = Object(name, at)->AddComponent<engine::CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = trigger;
        return circle;
    }
    static std::vector<std::string> TakeJournal() { return std::exchange(ContactRecorder::Journal(), {}); }

    // Constructed before SetUp runs and destroyed after TearDown, so it lives through both changes
    // of the settings.
    engine::World world;
};

} // namespace test
