#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace holdout {

// Objects that share an index count as one family when picking objects under a point.
class object_index_scr : public engine::Component {
public:
    int32_t index = 0;
};

} // namespace holdout
