#pragma once

#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/TemplateStore.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace test {

// A component with a field of each kind the loader must handle.
class FixtureProbe : public engine::Behaviour {
public:
    int Value = 0;
    std::string Label;
    engine::Ref<engine::GameObject> Other;
    engine::Ref<engine::GameObject> Spawn;
};

// Points the data lookups at tests/fixtures (and a scratch directory for files a test writes).
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(scratch / "scenes");
        std::filesystem::create_directories(scratch / "templates");
        engine::DataPaths::Get().ClearOverlays();
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
        engine::DataPaths::Get().AddOverlay(scratch);
        engine::TemplateStore::Get().Clear();
    }
    void TearDown() override {
        engine::DataPaths::Get().ClearOverlays();
        engine::TemplateStore::Get().Clear();
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(scratch / relative) << text;
    }
    ScratchDir scratchDir{"data"};
    const std::filesystem::path& scratch = scratchDir.path();
};

} // namespace test
