/*
 * Deals a grenade blast's damage to the listed zombies in reach, except on a two-device client.
 * FindController must run first, as the check and the list both need the controller.
 */
#include "game/heroes/HeroBoomScr.h"

#include "engine/core/Reflection.h"
#include "game/enemies/ZombieScr.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

void HeroBoomScr::BoomDamage() {
    FindController();
    // A client only shows the zombies: the server's own explosion deals the damage.
    if (_GeneralScr && !_GeneralScr->IsTwoDeviceClient()) {
        for (const auto& node : _GeneralScr->FindedZombies) {
            if (!node || !Hits(node->position())) continue;
            auto* zombie = node->gameObject().GetComponent<ZombieScr>();
            if (!zombie) continue;
            zombie->Invoke("BulletHit", 0);
            zombie->Hp -= Amount();
        }
    }
    // Kept outside the condition, so a client still gets the shake and sound.
    ShakeAndSound();
}

HOLDOUT_REFLECT(HeroBoomScr) {
    DescribeBoomFields(type);
    type.Op("BoomDamage", &HeroBoomScr::BoomDamage);
}

} // namespace holdout
