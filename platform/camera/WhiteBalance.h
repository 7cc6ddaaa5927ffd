#pragma once

// A camera's white balance as its settings read: per-channel gains, and the
// temperature, tint and chromaticity those gains correct for. The model is a
// sensor with its own channel sensitivities looking at white light on the
// Planckian locus (tint moves the white off the locus, toward green for
// positive values), which gives gains of the size real cameras report.

namespace quillow::platform {

struct WhiteBalanceGains {
    float redGain = 1, greenGain = 1, blueGain = 1;
};

struct WhiteBalanceTemperatureAndTintValues {
    float temperature = 0;  // kelvin
    float tint = 0;
};

struct WhiteBalanceChromaticityValues {
    float x = 0, y = 0;  // CIE 1931
};

class WhiteBalanceModel {
public:
    // The sensor's relative sensitivity per channel (green 1): the gains
    // that make a white white are about the inverse of these.
    struct Sensitivity {
        double red = 0.52, green = 1.0, blue = 0.62;
    };

    WhiteBalanceModel() = default;
    explicit WhiteBalanceModel(Sensitivity sensitivity) : sensitivity_(sensitivity) {}

    const Sensitivity& sensitivity() const { return sensitivity_; }

    // The gains that render white light of this temperature and tint white,
    // the smallest of them 1. Temperatures are held to 1667–25000 K.
    WhiteBalanceGains gainsFor(WhiteBalanceTemperatureAndTintValues values) const;
    // The temperature and tint whose white `gains` correct; gains that are not
    // all positive and finite give 0, 0.
    WhiteBalanceTemperatureAndTintValues temperatureAndTintFor(WhiteBalanceGains gains) const;
    // The chromaticity of the white `gains` correct (0, 0 for unusable gains).
    WhiteBalanceChromaticityValues chromaticityFor(WhiteBalanceGains gains) const;

    // The white balance an automatic mode settles on for light whose linear
    // RGB (sRGB primaries) is r, g, b: the gains that make it grey.
    WhiteBalanceGains gainsForLight(double r, double g, double b) const;

private:
    Sensitivity sensitivity_;
};

// The sensitivity that makes gainsFor(values).redGain come out as `redGain`
// (other channels as in `base`): for setting up a camera in tests.
WhiteBalanceModel::Sensitivity sensitivityForRedGain(const WhiteBalanceModel& base,
                                                     WhiteBalanceTemperatureAndTintValues values, float redGain);

}  // namespace quillow::platform
