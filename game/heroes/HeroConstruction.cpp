#include "game/heroes/HeroScr.h"

namespace holdout {

void HeroScr::SetConstruct(int Index) {
    ConstructIndex = Index;
}
void HeroScr::ConstructOk() {}

} // namespace holdout
