// Figures of the engine core: the per-frame pass, copying and destroying templates, delayed calls.
#include "bench/Measure.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace {

// Stands for a typical behaviour: reads and moves its transform every frame.
class Drifter : public engine::Behaviour {
public:
    float Speed = 1;
    int Hits = 0;
    engine::Ref<engine::GameObject> Part;
    void Update() override {
        engine::Vec3 p = transform().localPosition();
        p.x += Speed * world().time().deltaTime;
        transform().SetLocalPosition(p);
    }
    void Tick() { ++Hits; }
};

} // namespace

HOLDOUT_REFLECT(Drifter) {
    type.Field("Speed", &Drifter::Speed)
        .Field("Hits", &Drifter::Hits)
        .Field("Part", &Drifter::Part)
        .Op("Tick", &Drifter::Tick);
}

namespace {

double UpdatePass() {
    engine::World world;
    for (int i = 0; i < 5000; ++i) world.CreateObject("D")->AddComponent<Drifter>();
    world.Frame(0.001f); // starts everything
    return bench::MedianMicros(300, [&] { world.Frame(0.001f); });
}

double InstantiateDestroy() {
    engine::World world;
    // A template of three objects held outside the scene, as the template store does.
    engine::GameObject* original = world.CreateObject("Zombie", nullptr, false);
    engine::GameObject* body = world.CreateObject("Body", &original->transform());
    world.CreateObject("Hit", &body->transform());
    original->AddComponent<Drifter>()->Part = body;
    std::vector<engine::GameObject*> copies(1000);
    return bench::MedianMicros(30, [&] {
        for (auto& c : copies) {
            c = world.Instantiate(*original, {10, 20, 0}, 0);
            c->SetActive(true);
        }
        for (auto* c : copies) world.Destroy(c);
        world.Frame(0.001f);
    });
}

double DelayedCalls() {
    engine::World world;
    std::vector<Drifter*> owners;
    for (int i = 0; i < 1000; ++i) owners.push_back(world.CreateObject("T")->AddComponent<Drifter>());
    for (auto* o : owners) o->SetEnabled(false); // only the delayed calls cost anything
    world.Frame(0.01f);
    // 10,000 repeating calls every 0.1 s spread evenly: a frame of 0.01 s finds 1,000 due.
    for (int k = 0; k < 10; ++k)
        for (auto* o : owners) o->InvokeRepeating("Tick", 0.01f * static_cast<float>(k) + 0.005f, 0.1f);
    return bench::MedianMicros(300, [&] { world.Frame(0.01f); });
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    bench::Print("core.update_pass_us_5000", UpdatePass());
    bench::Print("core.instantiate_destroy_us_1000", InstantiateDestroy());
    bench::Print("core.delayed_calls_us_10000", DelayedCalls());
    return 0;
}
