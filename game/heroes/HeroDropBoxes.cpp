#include "game/heroes/HeroScr.h"

namespace holdout {

void HeroScr::CollectDropBoxes() {}

} // namespace holdout
