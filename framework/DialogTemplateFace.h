#pragma once
// A dialog template as the resources hold it (DLGTEMPLATEEX), with another font face.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvix {

// The template with `face` (a NUL-terminated UTF-16 name) in place of its own, its size, weight
// and every control as they were; empty where the bytes are no extended template that names a
// font, or end before its controls.
std::vector<std::uint8_t> WithDialogFace(const std::uint8_t* bytes, std::size_t size,
                                         const char16_t* face);

}  // namespace tarvix
