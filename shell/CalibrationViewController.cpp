#include "shell/CalibrationViewController.h"

#include "core/Calibration.h"
#include "core/PreferenceAccessors.h"
#include "core/PreferenceKeys.h"

#include <array>
#include <charconv>

namespace quillow::shell {

namespace {
// The log's own spelling, the same in every language.
std::string plainFactor(double factor) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), factor, std::chars_format::fixed, 2);
    return std::string(text.data(), written.ptr);
}
}  // namespace

std::string calibrationFactorText(platform::NumberFormatter& numbers, double factor) {
    numbers.setMinimumFractionDigits(2);
    numbers.setMaximumFractionDigits(2);
    return numbers.stringFromNumber(factor);
}

std::string calibrationRowText(const std::string& numberLocale, double factor) {
    platform::NumberFormatter numbers(numberLocale);
    return "\u00d7 " + calibrationFactorText(numbers, factor);
}

CalibrationViewController::CalibrationViewController(ShellContext& context)
    : ViewControllerBase("CalibrationViewController"), context_(context), numbers_(context.numberLocale) {}

void CalibrationViewController::viewDidLoad() {
    const auto& l10n = context_.l10n;
    labelExplanation.setText(l10n.localized(
        "Measure the same spot with a lux meter and with Quillow, then enter what the lux meter shows ÷ what "
        "Quillow shows. For example, 1000 Lux on the meter and 800 Lux in Quillow make 1.25. Every reading is "
        "then multiplied by this number.",
        "Calibration sheet - explanation above the number field; write the example's 1.25 as the language writes "
        "decimals"));
    buttonSave.setTitle(l10n.localized("Save", "Calibration sheet - button that keeps the typed factor"));
    buttonReset.setTitle(l10n.localized("Reset to 1.00", "Calibration sheet - button: back to no calibration"));
    buttonCancel.setTitle(l10n.localized("Cancel", "Calibration sheet - button that closes it, nothing changed"));
    buttonSave.action = [this] { onSave(); };
    buttonReset.action = [this] { onReset(); };
    buttonCancel.action = [this] { onCancel(); };

    // The factor in use, from the preferences (another copy of the app may have changed it).
    core::refreshCalibrationFactor(context_.state, context_.defaults, context_.log);
    factorField.setNumeric(true);
    factorField.setPlaceholder(calibrationFactorText(numbers_, core::kNoCalibration));
    factorField.setText(calibrationFactorText(numbers_, context_.state.calibrationFactor));
    factorField.action = [this] { typed(); };
    labelMessage.setHidden(true);
}

void CalibrationViewController::typed() {
    // A refusal is about the text that was there: new typing clears it.
    labelMessage.setHidden(true);
}

void CalibrationViewController::onSave() {
    const auto factor = core::parseCalibrationFactor(factorField.text());
    if (!factor) {
        context_.log.write("Calibration: refused \"" + factorField.text() + "\"");
        labelMessage.setText(context_.l10n.localized(
            "Enter a number from 0.50 to 2.00",
            "Calibration sheet - shown when the typed factor is no number or out of range; write the numbers as "
            "the language writes decimals"));
        labelMessage.setHidden(false);
        return;
    }
    context_.defaults.setDouble(core::PreferenceKey::calibrationFactor, *factor);
    changed("Calibration: factor " + plainFactor(*factor) + " saved");
}

void CalibrationViewController::onReset() {
    // No stored factor is no calibration: the preferences read as before any.
    context_.defaults.removeObjectForKey(core::PreferenceKey::calibrationFactor);
    changed("Calibration: reset to 1.00");
}

void CalibrationViewController::onCancel() {
    context_.log.write("Calibration: cancelled");
    close();
}

void CalibrationViewController::changed(std::string_view logLine) {
    context_.defaults.synchronize();
    core::refreshCalibrationFactor(context_.state, context_.defaults, context_.log);
    context_.log.write(std::string(logLine));
    close();
}

void CalibrationViewController::close() {
    if (presentingViewController()) dismissViewControllerAnimated(true);
}

const platform::ActionTable& CalibrationViewController::actionTable() const {
    static const auto table = platform::ActionTable::of<CalibrationViewController>({
        {"onSave:", &CalibrationViewController::onSave},
        {"onReset:", &CalibrationViewController::onReset},
        {"onCancel:", &CalibrationViewController::onCancel},
    });
    return table;
}

}  // namespace quillow::shell
