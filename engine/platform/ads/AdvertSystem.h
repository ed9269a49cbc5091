#pragma once

#include "engine/core/World.h"
#include "engine/platform/ads/AdvertProvider.h"

#include <memory>

namespace engine {

// The world's advert network, when the program has chosen one for the run (the simulator its
// scripted provider); otherwise the game picks the provider its advert settings name.
class AdvertSystem final : public EngineSystem {
public:
    const std::shared_ptr<AdvertProvider>& provider() const { return provider_; }
    void SetProvider(std::shared_ptr<AdvertProvider> provider) { provider_ = std::move(provider); }

private:
    std::shared_ptr<AdvertProvider> provider_;
};

} // namespace engine
