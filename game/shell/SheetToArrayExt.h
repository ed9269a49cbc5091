#pragma once

#include "engine/core/Component.h"

#include <string>

namespace holdout {

// Names the spreadsheet and sheet a table was exported from; the game itself never reads them.
class SheetToArrayExt : public engine::Component {
public:
    std::string SheetPath;
    std::string SheetName;
};

} // namespace holdout
