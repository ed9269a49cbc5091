#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace holdout {

// Lets code reach the parts of a created window by position: the win, fail and pause windows keep
// two counting labels and a text label in elements 0, 1 and 2.
class GetChilds : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Childs;
};

} // namespace holdout
