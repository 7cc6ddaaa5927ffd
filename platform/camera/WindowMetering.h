#pragma once

// How a camera aimed at a window meters it. A window is no matte surface: the
// camera sees the sky through the glass, and its metered luminance follows
// the illuminance on the window plane along a measured curve, not in
// proportion (sky brightness, glass and the camera's exposure bias all play
// in). The curve was measured against a reference lux meter and is the one
// the app's window calibration inverts, so a simulated window reads as the
// lux it was given.

namespace quillow::platform::window_metering {

// The meter's first estimate of the illuminance, 2.5·2^Bv lux, is the metered
// luminance over 1.5 (Bv = log2(L / 3.75)).
constexpr double kEstimatePerLuminance = 1 / 1.5;

// The illuminance on the window plane that a metered first estimate x stands
// for: x·c(x), with c interpolated linearly between the measured points
// (0.06 to 888,880); outside them the estimate itself.
double illuminanceForEstimate(double estimate);

// The metered luminance (cd/m²) of a window whose plane receives
// `illuminance` lux: the lowest luminance whose estimate reads as that
// illuminance. Where the curve folds back (estimates 1,678 to 2,300 read
// about 2,958 lux and back down to 2,553) the luminance steps up at 2,958 lux
// rather than read wrong. 0 for no light (zero, negative or NaN); +inf stays
// +inf.
double luminanceForIlluminance(double illuminance);

}  // namespace quillow::platform::window_metering
