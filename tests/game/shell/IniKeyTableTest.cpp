/*
 * Takes one table of 3000 pairs through growth, erasure and overwriting, checking what can be
 * found after each phase. The steps build on each other: the later lookups rely on exactly the
 * even-numbered names having been erased.
 */
#include "game/shell/IniKeyTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace holdout {
namespace {

TEST(IniKeyTable, GrowsErasesAndAddsAgainWithoutLosingPairs) {
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) names.push_back("KEY" + std::to_string(i));
    IniKeyTable table; // no reserve: it must grow by itself
    for (auto& n : names) EXPECT_TRUE(table.try_emplace({"S", n}, n));
    EXPECT_FALSE(table.try_emplace({"S", "KEY7"}, "again")) << "a present pair is not replaced";
    for (size_t i = 0; i < names.size(); i += 2) EXPECT_TRUE(table.erase({"S", names[i]}));
    EXPECT_FALSE(table.erase({"S", names[0]}));
    EXPECT_EQ(table.size(), 1500u);
    for (size_t i = 0; i < names.size(); ++i) {
        const IniKeyTable::Value* v = table.find({"S", names[i]});
        if (i % 2 == 0)
            EXPECT_EQ(v, nullptr) << names[i];
        else
            ASSERT_TRUE(v && *v == names[i]) << names[i];
    }
    // KEY0 was erased, so this adds it again, while KEY1 is still present and gets overwritten. A
    // stored nullopt is still a pair: find returns a pointer to it, and null only for an absent
    // key.
    table.insert_or_assign({"S", names[0]}, std::nullopt);
    table.insert_or_assign({"S", names[1]}, "changed");
    ASSERT_NE(table.find({"S", names[0]}), nullptr);
    EXPECT_EQ(*table.find({"S", names[0]}), std::nullopt);
    EXPECT_EQ(*table.find({"S", names[1]}), "changed");
    EXPECT_EQ(table.find({"T", names[1]}), nullptr) << "the section is part of the key";

    size_t visited = 0;
    table.ForEach([&](const SectionPair&, const IniKeyTable::Value&) { ++visited; });
    EXPECT_EQ(visited, table.size());
}

} // namespace
} // namespace holdout
