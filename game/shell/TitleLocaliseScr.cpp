#include "game/shell/TitleLocaliseScr.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

namespace holdout {

HOLDOUT_REFLECT(TitleLocaliseScr) {
    type.Field("SpriteRu", &TitleLocaliseScr::SpriteRu);
}

// The system language is asked directly, not the controller's choice.
void TitleLocaliseScr::Start() {
    if (engine::Application::Get().systemLanguage() != "ru") return;
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = SpriteRu;
}

} // namespace holdout
