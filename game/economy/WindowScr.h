#pragma once

#include "engine/core/Component.h"

namespace holdout {

// A window that its close button removes.
class WindowScr : public engine::Behaviour {
public:
    void WindowDestroy();
};

} // namespace holdout
