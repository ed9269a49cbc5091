#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/data/DataPaths.h"

#include <gtest/gtest.h>

namespace test {

// Loads the probe skeletons from tests/fixtures through the asset registry, as scene fields do.
class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataPaths::Get().ClearOverlays();
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
        engine::AssetRegistry::Get().ClearCache();
    }
    void TearDown() override {
        engine::DataPaths::Get().ClearOverlays();
        engine::AssetRegistry::Get().ClearCache();
    }
    static engine::Asset<engine::SkeletonData> Probe(const std::string& name = "AnimProbe") {
        return engine::AssetRegistry::Get().LoadAs<engine::SkeletonData>(name);
    }
};

} // namespace test
