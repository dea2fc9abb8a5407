// The house colours, shared by the host's pages and the panels so that every
// tab looks alike. Plain numbers, no Qt: each side makes its own colour type.
#pragma once

namespace tallora::palette {

struct Rgb {
    int r, g, b;
};

inline constexpr Rgb kBack{251, 253, 251};  // the near-white back of every page
inline constexpr Rgb kBlue{6, 108, 210};    // field captions
inline constexpr Rgb kRed{255, 0, 0};       // required inputs and errors
inline constexpr Rgb kGrey{128, 128, 128};  // notes and derived defaults
inline constexpr Rgb kLine{73, 184, 227};   // the line above the results

}  // namespace tallora::palette
