#include "engine/core/ObjectIndex.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

// A name whose objects are all gone is forgotten, so that a long session does not keep every
// name it met; the other names keep their objects, and the name can come back.
TEST(ObjectIndex, ANameLeftWithoutObjectsIsForgotten) {
    engine::World world;
    engine::GameObject* a = world.CreateObject("A");
    engine::GameObject* b = world.CreateObject("B");
    engine::ObjectIndex index;
    const size_t first = index.Add("Walker", a), second = index.Add("Walker", b);
    const size_t lone = index.Add("Lone", a);

    index.Remove("Walker", second);
    index.Remove("Walker", first);
    EXPECT_TRUE(index.Bucket("Walker").empty());
    EXPECT_EQ(index.Bucket("Lone"), (std::vector<engine::GameObject*>{a}));
    EXPECT_EQ(index.keyCount(), 1u);

    index.Remove("Lone", lone);
    EXPECT_EQ(index.keyCount(), 0u);
    index.Add("Walker", b);
    EXPECT_EQ(index.Bucket("Walker"), (std::vector<engine::GameObject*>{b}));
}

} // namespace
