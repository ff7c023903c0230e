// PixelBuffer: the bytes of decoded pixels. Its allocator leaves new bytes uninitialised,
// so a buffer sized for an image that is about to be written whole (an inflate, a decoder's
// rows) costs no zero-filling pass over megabytes; value-initialising calls (resize(n, 0),
// assign) still fill.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class UninitializedAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };

    UninitializedAllocator() noexcept = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept
    {
    }

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

using PixelBuffer = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

/// The same bytes in a plain vector compare equal (found through the allocator's namespace).
inline bool operator==(const PixelBuffer& pixels, const std::vector<uint8_t>& bytes)
{
    return pixels.size() == bytes.size() && std::equal(pixels.begin(), pixels.end(), bytes.begin());
}
inline bool operator==(const std::vector<uint8_t>& bytes, const PixelBuffer& pixels)
{
    return pixels == bytes;
}
inline bool operator!=(const PixelBuffer& pixels, const std::vector<uint8_t>& bytes)
{
    return !(pixels == bytes);
}
inline bool operator!=(const std::vector<uint8_t>& bytes, const PixelBuffer& pixels)
{
    return !(pixels == bytes);
}

} // namespace engine
