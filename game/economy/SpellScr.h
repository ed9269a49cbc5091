#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

// One icon of the spells screen, tagged "Spells", for spell Index at Cost diamonds. Selecting it
// highlights it, shows its name and description on the panel "DescrImg" (child 0 is the label)
// and arms the confirm button OkSpellObj when the balance covers the price and the spell is not
// bought yet. Children: 0 the price, 1 the diamond beside it, 2 the highlight, 3 the bought mark.
class SpellScr : public engine::Behaviour {
public:
    int Index = 0;
    int Cost = 10;
    bool IsBuyed = false;
    engine::Ref<engine::GameObject> OkSpellObj;
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<engine::GameObject> DescrObj;
    std::vector<engine::Ref<engine::GameObject>> SpellObjs;

    void Start() override;
    void SelectSpell();
    void CheckIsBuyed();
    void SetText();

    // "<color=yellow>Name. </color>Description": spell `index`'s texts under "val" 2i + 1 and 2i + 2.
    static std::string Description(const GeneralScr& general, int index);

private:
    void SetChildActive(int child, bool active);
    void ArmConfirm();
};

} // namespace holdout
