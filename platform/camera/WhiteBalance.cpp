#include "platform/camera/WhiteBalance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillow::platform {

namespace {

constexpr double kMinTemperature = 1667, kMaxTemperature = 25000;
// How far one unit of tint moves the white across the locus (CIE 1960 uv).
constexpr double kTintStep = 1.0 / 3000;
// Linear channel values below this count as this: very warm light has
// almost no blue, and a gain must stay finite.
constexpr double kSmallestChannel = 1e-3;

struct Uv {
    double u = 0, v = 0;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The Planckian locus in CIE 1931 xy (cubic fits, 1667–25000 K).
std::array<double, 2> locusXy(double t) {
    t = std::clamp(t, kMinTemperature, kMaxTemperature);
    const double t1 = 1e3 / t, t2 = t1 * t1, t3 = t2 * t1;
    const double x = t <= 4000 ? -0.2661239 * t3 - 0.2343589 * t2 + 0.8776956 * t1 + 0.179910
                               : -3.0258469 * t3 + 2.1070379 * t2 + 0.2226347 * t1 + 0.240390;
    const double x2 = x * x, x3 = x2 * x;
    double y = 0;
    if (t <= 2222) {
        y = -1.1063814 * x3 - 1.34811020 * x2 + 2.18555832 * x - 0.20219683;
    } else if (t <= 4000) {
        y = -0.9549476 * x3 - 1.37418593 * x2 + 2.09137015 * x - 0.16748867;
    } else {
        y = 3.0817580 * x3 - 5.87338670 * x2 + 3.75112997 * x - 0.37001483;
    }
    return {x, y};
}

Uv toUv(double x, double y) {
    const double d = -2 * x + 12 * y + 3;
    return {4 * x / d, 6 * y / d};
}

std::array<double, 2> toXy(Uv uv) {
    const double d = 2 * uv.u - 8 * uv.v + 4;
    return {3 * uv.u / d, 2 * uv.v / d};
}

Uv locusUv(double t) {
    const auto [x, y] = locusXy(t);
    return toUv(x, y);
}

// The unit normal of the locus at t, pointing to the green side.
Uv locusNormal(double t) {
    const double step = std::max(1.0, t * 1e-3);
    const Uv a = locusUv(std::max(kMinTemperature, t - step));
    const Uv b = locusUv(std::min(kMaxTemperature, t + step));
    const double du = b.u - a.u, dv = b.v - a.v;
    const double length = std::hypot(du, dv);
    if (length == 0) return {0, 1};
    Uv normal{-dv / length, du / length};
    if (normal.v < 0) normal = {-normal.u, -normal.v};
    return normal;
}

Rgb linearRgbOf(double x, double y) {
    if (y <= 0) return {kSmallestChannel, kSmallestChannel, kSmallestChannel};
    const double X = x / y, Y = 1, Z = (1 - x - y) / y;
    const auto floor = [](double v) { return std::max(v, kSmallestChannel); };
    return {floor(3.2406 * X - 1.5372 * Y - 0.4986 * Z), floor(-0.9689 * X + 1.8758 * Y + 0.0415 * Z),
            floor(0.0557 * X - 0.2040 * Y + 1.0570 * Z)};
}

bool usable(WhiteBalanceGains g) {
    const auto ok = [](float v) { return std::isfinite(v) && v > 0; };
    return ok(g.redGain) && ok(g.greenGain) && ok(g.blueGain);
}

// The white, as xy, that `gains` make grey.
std::array<double, 2> whiteOf(WhiteBalanceGains gains, const WhiteBalanceModel::Sensitivity& s) {
    const double r = 1 / (gains.redGain * s.red), g = 1 / (gains.greenGain * s.green),
                 b = 1 / (gains.blueGain * s.blue);
    const double X = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double Z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double sum = X + Y + Z;
    return {X / sum, Y / sum};
}

}  // namespace

WhiteBalanceGains WhiteBalanceModel::gainsForLight(double r, double g, double b) const {
    const auto floor = [](double v) { return std::isfinite(v) ? std::max(v, kSmallestChannel) : 1.0; };
    const double sr = floor(r) * sensitivity_.red, sg = floor(g) * sensitivity_.green,
                 sb = floor(b) * sensitivity_.blue;
    const double top = std::max({sr, sg, sb});
    return {static_cast<float>(top / sr), static_cast<float>(top / sg), static_cast<float>(top / sb)};
}

WhiteBalanceGains WhiteBalanceModel::gainsFor(WhiteBalanceTemperatureAndTintValues values) const {
    const double t = std::isfinite(values.temperature)
                         ? std::clamp<double>(values.temperature, kMinTemperature, kMaxTemperature)
                         : 5000.0;
    const double tint = std::isfinite(values.tint) ? values.tint : 0.0;
    const Uv onLocus = locusUv(t);
    const Uv normal = locusNormal(t);
    const auto [x, y] = toXy({onLocus.u + tint * kTintStep * normal.u, onLocus.v + tint * kTintStep * normal.v});
    const Rgb white = linearRgbOf(x, y);
    return gainsForLight(white.r, white.g, white.b);
}

WhiteBalanceChromaticityValues WhiteBalanceModel::chromaticityFor(WhiteBalanceGains gains) const {
    if (!usable(gains)) return {};
    const auto [x, y] = whiteOf(gains, sensitivity_);
    return {static_cast<float>(x), static_cast<float>(y)};
}

WhiteBalanceTemperatureAndTintValues WhiteBalanceModel::temperatureAndTintFor(WhiteBalanceGains gains) const {
    if (!usable(gains)) return {};
    const auto [x, y] = whiteOf(gains, sensitivity_);
    const Uv uv = toUv(x, y);
    const auto distance = [&uv](double mired) {
        const Uv p = locusUv(1e6 / mired);
        return (uv.u - p.u) * (uv.u - p.u) + (uv.v - p.v) * (uv.v - p.v);
    };
    // The nearest point of the locus, searched in mireds, where the locus is
    // close to evenly spaced.
    double lo = 1e6 / kMaxTemperature, hi = 1e6 / kMinTemperature;
    constexpr double kGolden = 0.6180339887498949;
    for (int i = 0; i < 80; ++i) {
        const double a = hi - kGolden * (hi - lo), b = lo + kGolden * (hi - lo);
        if (distance(a) < distance(b)) hi = b;
        else lo = a;
    }
    const double t = 1e6 / ((lo + hi) / 2);
    const Uv p = locusUv(t);
    const Uv normal = locusNormal(t);
    const double tint = ((uv.u - p.u) * normal.u + (uv.v - p.v) * normal.v) / kTintStep;
    return {static_cast<float>(t), static_cast<float>(tint)};
}

WhiteBalanceModel::Sensitivity sensitivityForRedGain(const WhiteBalanceModel& base,
                                                     WhiteBalanceTemperatureAndTintValues values, float redGain) {
    // Gains are inversely proportional to sensitivity while red is not the
    // smallest gain, which holds for any gain above 1.
    const WhiteBalanceGains now = base.gainsFor(values);
    WhiteBalanceModel::Sensitivity s = base.sensitivity();
    s.red *= static_cast<double>(now.redGain) / static_cast<double>(redGain);
    return s;
}

}  // namespace quillow::platform
