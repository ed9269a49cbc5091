#include "game/presentation/SkeletonAnimEnd2.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(SkeletonAnimEnd2) {
    type.Field("ObjToCreate", &SkeletonAnimEnd2::ObjToCreate);
    type.Field("_GeneralScr", &SkeletonAnimEnd2::_GeneralScr);
}

namespace {

// The controller's flags are read through its registered fields, so this figure does not depend
// on the shell's code; a controller without them is a single-device game.
bool Flag(const engine::Behaviour& controller, std::string_view field) {
    const engine::TypeInfo* type = controller.type();
    std::optional<std::string> text = type ? type->ReadFieldText(controller, field) : std::nullopt;
    return text && *text == "true";
}

} // namespace

void SkeletonAnimEnd2::Start() {
    engine::GameObject* general = world().Find("GeneralObj");
    _GeneralScr =
        general ? dynamic_cast<engine::Behaviour*>(general->GetComponentByTypeName("GeneralScr")) : nullptr;
}

bool SkeletonAnimEnd2::OnClient() const {
    return _GeneralScr && Flag(*_GeneralScr, "isMultiplayer") && !Flag(*_GeneralScr, "isServer");
}

void SkeletonAnimEnd2::Update() {
    if (!UniScrs::isAnimComplete(gameObject())) return;
    if (!OnClient() && ObjToCreate)
        UniScrs::CreateObject(*ObjToCreate, transform().position(), 0, UniScrs::GetAnimFlipX(gameObject()));
    world().Destroy(&gameObject());
}

} // namespace holdout
