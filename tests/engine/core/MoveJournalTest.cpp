#include "engine/core/MoveJournal.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::MoveJournal;
using engine::Transform;
using engine::World;

namespace {

// The tests file each transform under the number of its name in this list.
const std::vector<std::string> kNames = {"Parent", "Child", "Other"};

std::vector<std::string> Take(MoveJournal& journal) {
    std::vector<std::string> names;
    journal.Take([&](uint32_t key) { names.push_back(kNames.at(key)); });
    return names;
}

using Names = std::vector<std::string>;

class Journal : public ::testing::Test {
protected:
    void SetUp() override {
        parent = &world.CreateObject("Parent")->transform();
        child = &world.CreateObject("Child", parent)->transform();
        other = &world.CreateObject("Other")->transform();
        journal.Watch(*child, 1);
        journal.Watch(*other, 2);
        Take(journal); // new transforms are out of date from the start
    }

    World world;
    Transform* parent = nullptr;
    Transform* child = nullptr;
    Transform* other = nullptr;
    MoveJournal journal;
};

TEST_F(Journal, ListsWatchedTransformsOnceWhenTheyOrAnAncestorMove) {
    EXPECT_TRUE(journal.empty());
    parent->SetPosition({1, 0, 0});
    child->SetPosition({2, 0, 0});
    other->SetPosition({3, 0, 0});
    other->SetPosition({4, 0, 0});
    EXPECT_EQ(Take(journal), (Names{"Child", "Other"})) << "the parent is not watched";
    EXPECT_TRUE(journal.empty());
    // Brought up to date by Take, so the next move is listed again.
    parent->SetLocalRotation(30);
    EXPECT_EQ(Take(journal), Names{"Child"});
}

TEST_F(Journal, AMoveAfterSomeoneElseReadTheTransformIsStillListed) {
    child->SetPosition({1, 0, 0});
    child->position(); // the game reads it, bringing it up to date before the journal is taken
    child->SetPosition({2, 0, 0});
    EXPECT_EQ(Take(journal), Names{"Child"});
    journal.Clear();
    child->SetPosition({3, 0, 0});
    EXPECT_EQ(Take(journal), Names{"Child"});
}

// A parent moved again and again, read in between while its child is not, keeps its child out of
// date and listed; once the child is read, the parent's next move reaches it again.
TEST_F(Journal, AChildFollowsAParentMovedAgainAfterOnlyTheParentWasRead) {
    Transform* grandchild = &world.CreateObject("Grandchild", child)->transform();
    child->SetLocalPosition({0, 1, 0});
    grandchild->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(grandchild->position(), (engine::Vec3{0, 1, 1}));
    Take(journal);
    for (float x : {1.0f, 2.0f, 3.0f}) {
        parent->SetPosition({x, 0, 0});
        EXPECT_EQ(parent->position().x, x);
    }
    EXPECT_EQ(Take(journal), Names{"Child"});
    EXPECT_EQ(grandchild->position(), (engine::Vec3{3, 1, 1}));
    parent->SetPosition({4, 0, 0});
    parent->position();
    parent->SetPosition({5, 0, 0});
    EXPECT_EQ(Take(journal), Names{"Child"});
    EXPECT_EQ(child->position(), (engine::Vec3{5, 1, 0}));
    EXPECT_EQ(grandchild->position(), (engine::Vec3{5, 1, 1}))
        << "a grandchild follows a read child's parent";
}

TEST_F(Journal, DestroyedAndUnwatchedTransformsDropOut) {
    child->SetPosition({1, 0, 0});
    other->SetPosition({1, 0, 0});
    world.Destroy(&parent->gameObject());
    world.Frame(0);
    journal.Unwatch(*other);
    EXPECT_EQ(Take(journal), Names{});
    other->SetPosition({2, 0, 0});
    EXPECT_TRUE(journal.empty());
}

TEST_F(Journal, ATransformIsWatchedByTheLastJournalAskingUnderTheLastKey) {
    MoveJournal second;
    second.Watch(*other, 2);
    other->SetPosition({5, 0, 0});
    EXPECT_EQ(Take(journal), Names{});
    EXPECT_EQ(journal.KeyOf(*other), MoveJournal::kNoKey);
    EXPECT_EQ(Take(second), Names{"Other"});
    second.Watch(*other, 0);
    other->SetPosition({6, 0, 0});
    EXPECT_EQ(Take(second), Names{"Parent"});
}

} // namespace
