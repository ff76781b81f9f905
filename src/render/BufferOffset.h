#pragma once

#include <cstddef>
#include <cstdint>

// A byte offset into the bound vertex buffer, in the pointer type GL's attribute calls take.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}
