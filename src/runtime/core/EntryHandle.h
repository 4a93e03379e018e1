#pragma once
// What a handle on one entry of an owner (a due call of a scheduler, a running tween) is made of:
// the owner's anchor, held weakly, and the entry's id. The entry is cancelled (`Owner::cancel`)
// when the handle is reset, assigned over or destroyed; once the owner has gone the handle has
// nothing left to cancel. Move-only. The members are defined in `EntryHandleImpl.h`, which the
// owner's handle instantiates where the owner is complete, so users need only the declaration.
#include <memory>

namespace rt {

template <class Owner, class Id>
class EntryHandle {
  public:
    EntryHandle() = default;
    // Only the owner has its anchor to give.
    EntryHandle(std::weak_ptr<Owner* const> owner, Id id) : m_owner(std::move(owner)), m_id(id) {}
    EntryHandle(EntryHandle&& other) noexcept;
    EntryHandle& operator=(EntryHandle&& other) noexcept;
    EntryHandle(const EntryHandle&) = delete;
    EntryHandle& operator=(const EntryHandle&) = delete;
    ~EntryHandle() { reset(); }

    // Cancels the entry now; harmless when it has ended or was cancelled.
    void reset();

  protected:
    // The owner while it is there, else null.
    Owner* owner() const;
    Id id() const { return m_id; }

  private:
    std::weak_ptr<Owner* const> m_owner;
    Id m_id{};
};

}  // namespace rt
