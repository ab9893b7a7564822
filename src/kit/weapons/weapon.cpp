#include "kit/weapons/weapon.h"

namespace kit {

void Weapon::describe(engine::Describe<Weapon>& d) {
    d.field("zoomIsBlock", &Weapon::zoomIsBlock);
    d.field("blockDefenseAmt", &Weapon::blockDefenseAmt);
    d.field("onlyBlockMelee", &Weapon::onlyBlockMelee);
    d.field("blockCoverage", &Weapon::blockCoverage);
    d.field("blockSound", &Weapon::blockSound);
    d.field("hitCancelsBlock", &Weapon::hitCancelsBlock);
    d.field("shootStartTime", &Weapon::shootStartTime);
    d.field("fireRate", &Weapon::fireRate);
}

}  // namespace kit
