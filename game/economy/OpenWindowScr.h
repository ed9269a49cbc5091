#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

// A button that opens a window: OpenWindow makes WindowObj (a template tagged "Windows") on the
// interface, unless one made from it is open already. The window's own close button removes it
// (WindowScr), so every opening shows the window afresh.
class OpenWindowScr : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> WindowObj;

    void OpenWindow();
};

} // namespace holdout
