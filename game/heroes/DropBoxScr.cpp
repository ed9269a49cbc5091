#include "game/heroes/DropBoxScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

void DropBoxScr::Destroy() {}

void DropBoxScr::BusyReset() {
    IsBusy = false;
}

HOLDOUT_REFLECT(DropBoxScr) {
    type.Field("Type", &DropBoxScr::Type)
        .Field("Chance", &DropBoxScr::Chance)
        .Field("IsFly", &DropBoxScr::IsFly)
        .Field("MinY", &DropBoxScr::MinY)
        .Field("MaxY", &DropBoxScr::MaxY)
        .Field("IsBusy", &DropBoxScr::IsBusy)
        .Op("Destroy", &DropBoxScr::Destroy)
        .Op("BusyReset", &DropBoxScr::BusyReset);
}

} // namespace holdout
