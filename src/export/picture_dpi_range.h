#pragma once
// The resolutions pictures are drawn at (picture_dpi.h), on their own so
// that a program can check a resolution it is given without Qt Gui.

inline constexpr int kMinPictureDpi = 96;
inline constexpr int kMaxPictureDpi = 1200;
