#include "engine/GlobalStuff.h"

#include "engine/CalibrationTables.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace quillow::engine {

namespace {

// A double read as a single-precision float. Out-of-range values become ±inf
// instead of undefined behaviour.
float toFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Truncation toward zero into a 32-bit integer, saturating as the camera's
// processor does (NaN gives 0).
std::int32_t truncateSaturating(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

float GlobalStuff::captureOut(const platform::SampleBuffer& buffer, core::AppState& state, ExposureIssue* issue) {
    using platform::ExifKey;
    ExposureIssue found = ExposureIssue::None;
    float bv = 0, exposureTime = 0, fNumber = 0;
    if (!buffer.attachments) {
        found = ExposureIssue::NoAttachments;
    } else if (!buffer.attachments->exif) {
        found = ExposureIssue::NoExifDictionary;
    } else {
        const auto& exif = *buffer.attachments->exif;
        const auto read = [&](ExifKey key) { return toFloat(exif.number(key).value_or(0.0)); };
        bv = read(ExifKey::BrightnessValue);
        exposureTime = read(ExifKey::ExposureTime);
        fNumber = read(ExifKey::FNumber);
        if (!exif.number(ExifKey::BrightnessValue)) {
            found = ExposureIssue::MissingBrightness;
        } else if (std::isnan(bv)) {
            found = ExposureIssue::BrightnessNotANumber;
            bv = 0;
        }
    }
    if (issue) *issue = found;

    auto& last = state.lastExposure;
    last.brightnessValue = bv;
    last.fNumber = fNumber;
    const float quotient = 1.0f / exposureTime;  // single precision: 1/60 s gives 59.99…, stored as 59
    last.shutterDenominator = static_cast<float>(truncateSaturating(quotient));

    const double estimate = 2.5 * std::exp2(static_cast<double>(bv));
    const float coefficient = getCoef(toFloat(estimate), state);
    last.coefficient = static_cast<double>(coefficient);
    return toFloat(estimate * static_cast<double>(coefficient));
}

namespace {

// Truncation toward zero into an unsigned 32-bit integer, saturating (NaN
// and negative values give 0).
std::uint32_t truncateUnsigned(float value) {
    if (!(value > 0)) return 0;
    if (value >= 4294967296.0f) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

}  // namespace

bool GlobalStuff::gainPasses(float gain, float maxGain) {
    const std::uint32_t g = truncateUnsigned(gain);
    const std::uint32_t limit = truncateUnsigned(maxGain - 1.0f);
    return g >= 1 && g - 1 < limit;
}

void GlobalStuff::setCameraSettingsWhileLocked(platform::CaptureSession*, platform::CaptureDevice& device,
                                               platform::Log& log) {
    if (!device.isWhiteBalanceModeSupported(platform::WhiteBalanceMode::Locked)) return;
    if (!device.lockForConfiguration()) return;
    const platform::WhiteBalanceGains gains = device.deviceWhiteBalanceGainsForTemperatureAndTintValues({5300, 4});
    const float maxGain = device.maxWhiteBalanceGain();
    if (gainPasses(gains.redGain, maxGain) && gainPasses(gains.greenGain, maxGain) &&
        gainPasses(gains.blueGain, maxGain)) {
        log.write("white: Ok value");
        device.setWhiteBalanceModeLockedWithDeviceWhiteBalanceGains(
            {gains.redGain, gains.greenGain, 2.0f}, [&log](bool) { log.write("white: setup completed"); });
    } else {
        log.write("white: unsupported values");
    }
}

float GlobalStuff::getCoef(float x, core::AppState& state) {
    const CalibrationTable& table = calibrationTable(state.detectionMode());
    const int range = calibrationRange(table, x);
    if (range < 0) return 1.0f;
    auto& last = state.lastExposure;
    last.rangeInput = x;
    last.rangeLow = table.bound[static_cast<std::size_t>(range)];
    last.rangeHigh = table.bound[static_cast<std::size_t>(range) + 1];
    return calibratedCoefficient(table, range, x);
}

}  // namespace quillow::engine
