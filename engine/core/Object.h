#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Shared, non-atomic liveness record. Everything runs on one thread, so a plain counter is enough.
struct LifeBlock {
    uint32_t refs = 1;
    bool alive = true;
};

// A counted pointer to a LifeBlock: lets a reference outlive the object it names and still tell
// that the object is gone.
class Lifeline {
public:
    Lifeline() = default;
    explicit Lifeline(LifeBlock* b) : block_(b) {}
    Lifeline(const Lifeline& o) : block_(o.block_) {
        if (block_) ++block_->refs;
    }
    Lifeline(Lifeline&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
    Lifeline& operator=(Lifeline o) noexcept {
        std::swap(block_, o.block_);
        return *this;
    }
    ~Lifeline() {
        if (block_ && --block_->refs == 0) delete block_;
    }
    bool alive() const { return block_ && block_->alive; }
    void Kill() const {
        if (block_) block_->alive = false;
    }

private:
    LifeBlock* block_ = nullptr;
};

// Base of everything a Ref can point at (objects and components).
class Object {
public:
    Object() : life_(new LifeBlock) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_.Kill(); }

    // False from the moment the engine destroys the object; references then compare equal to none.
    bool IsAlive() const { return life_.alive(); }
    const Lifeline& lifeline() const { return life_; }

protected:
    void MarkDestroyed() { life_.Kill(); }

private:
    Lifeline life_;
};

} // namespace engine
