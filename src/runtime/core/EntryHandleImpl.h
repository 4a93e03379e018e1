#pragma once
// The members of `EntryHandle`, for the one file of each owner's handle that instantiates it
// (after the owner's own header).
#include <utility>

#include "runtime/core/EntryHandle.h"

namespace rt {

template <class Owner, class Id>
EntryHandle<Owner, Id>::EntryHandle(EntryHandle&& other) noexcept
    : m_owner(std::exchange(other.m_owner, {})), m_id(std::exchange(other.m_id, Id{})) {}

template <class Owner, class Id>
EntryHandle<Owner, Id>& EntryHandle<Owner, Id>::operator=(EntryHandle&& other) noexcept {
    if (this != &other) {
        reset();
        m_owner = std::exchange(other.m_owner, {});
        m_id = std::exchange(other.m_id, Id{});
    }
    return *this;
}

template <class Owner, class Id>
void EntryHandle<Owner, Id>::reset() {
    if (auto o = m_owner.lock())
        (*o)->cancel(m_id);
    m_owner.reset();
    m_id = Id{};
}

template <class Owner, class Id>
Owner* EntryHandle<Owner, Id>::owner() const {
    auto o = m_owner.lock();
    return o ? *o : nullptr;
}

}  // namespace rt
