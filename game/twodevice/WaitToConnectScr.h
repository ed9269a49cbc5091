#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GBtScr;
class GeneralScr;

// The waiting screen: once the other device is connected, level selection follows. When the game
// could not be opened for joining, the host's window says so in place of its help.
class WaitToConnectScr : public engine::Behaviour {
public:
    engine::Ref<GBtScr> _GBtScr;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;

private:
    void SayHostingFailed();
    bool saidHostingFailed_ = false;
};

} // namespace holdout
