/*
 * Strikes a column off the decal's list and raises isDelete when the last one is gone.
 */
#include "game/presentation/DrawnObject.h"

#include <algorithm>

namespace holdout {

bool DrawnObject::TakeColumn(int32_t column) {
    auto it = std::find(ColumnsLeft.begin(), ColumnsLeft.end(), column);
    if (it == ColumnsLeft.end()) return false;
    ColumnsLeft.erase(it);
    isDelete = ColumnsLeft.empty();
    return true;
}

} // namespace holdout
