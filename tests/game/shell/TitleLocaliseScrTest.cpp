/*
 * Runs a title object for one frame under each of several system languages and checks which
 * picture its image ends up showing. The language is forced through the process-wide Application
 * object.
 */
#include "game/shell/TitleLocaliseScr.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

engine::Asset<engine::Sprite> Picture(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return {sprite, name};
}

TEST(TitleLocalise, TheRussianPictureOnlyForARussianSystem) {
    struct Case {
        const char* language;
        const char* shown;
    };
    for (Case c : {Case{"ru", "TitleRu"}, Case{"en", "Title"}, Case{"de", "Title"}}) {
        engine::Application::Get().SetLanguageOverride(std::string(c.language));
        engine::World world;
        // The object starts inactive so that both pictures are in place before the script first
        // runs.
        engine::GameObject* title = world.CreateObject("Title", nullptr, false);
        auto* image = title->AddComponent<engine::Image>();
        image->sprite = Picture("Title");
        title->AddComponent<TitleLocaliseScr>()->SpriteRu = Picture("TitleRu");
        title->SetActive(true);
        world.Frame(0.02f);
        EXPECT_EQ(image->sprite.name, c.shown) << c.language;
    }
    // The override would otherwise outlive this test and decide the language for later ones.
    engine::Application::Get().SetLanguageOverride(std::nullopt);
}

} // namespace
} // namespace holdout
