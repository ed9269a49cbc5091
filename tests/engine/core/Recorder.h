#pragma once

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

// Writes "<object>.<callback>" into a shared journal, so a test can compare the order of calls.
class Recorder : public engine::Behaviour {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back(gameObject().name() + "." + what); }
};

// A scene builder made of plain functions, for scene tests without files.
class CodeScenes : public engine::SceneBuilder {
public:
    std::map<std::string, std::function<void(engine::World&)>> scenes;
    std::optional<std::string> BuildScene(engine::World& world, const std::string& name) override {
        auto it = scenes.find(name);
        if (it == scenes.end()) return "no scene " + name;
        it->second(world);
        return std::nullopt;
    }
};

} // namespace test
