#pragma once
// The colours the panel speaks of, as 0xAARRGGBB numbers (the layout of Qt's
// QRgb): the panel needs no graphics library, the windows turn them into
// their own colour type.
#include <cstdint>

using Rgb = std::uint32_t;

namespace Colors {
inline constexpr Rgb lime = 0xFF00FF00;
inline constexpr Rgb aqua = 0xFF00FFFF;
inline constexpr Rgb fuchsia = 0xFFFF00FF;
inline constexpr Rgb black = 0xFF000000;
inline constexpr Rgb green = 0xFF008000;
inline constexpr Rgb red = 0xFFFF0000;
inline constexpr Rgb blue = 0xFF0000FF;
inline constexpr Rgb teal = 0xFF008080;
inline constexpr Rgb navy = 0xFF000080;
inline constexpr Rgb silver = 0xFFC0C0C0;
inline constexpr Rgb yellow = 0xFFFFFF00;
}  // namespace Colors
