#pragma once
// The resolutions of the layout's paper a picture may be drawn at
// (export/picture_dpi.h), beside the paper's millimetres and the Board's
// own resolution (kclitem.h): on their own, without Qt, so that a program
// checks a resolution it is given before it loads anything that draws.

inline constexpr int kMinPictureDpi = 96;
inline constexpr int kMaxPictureDpi = 1200;
