#pragma once

#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/ShellContext.h"

#include <functional>
#include <string>

namespace quillow::shell {

// The sheet the settings' calibration row opens: the factor every reading is
// multiplied by, the ratio of a real lux meter to Quillow at the same spot.
// Save keeps a number from 0.50 to 2.00 typed with a point or a comma, Reset
// goes back to 1.00, Cancel keeps what was stored. The measurement screen
// takes the new factor with its next frame.
class CalibrationViewController : public platform::ViewControllerBase {
public:
    explicit CalibrationViewController(ShellContext& context);

    void viewDidLoad() override;
    const platform::ActionTable& actionTable() const override;

    void onSave();
    void onReset();
    void onCancel();

    platform::Label labelExplanation{*this, "labelExplanation"};
    platform::TextField factorField{*this, "factorField"};
    platform::Label labelMessage{*this, "labelMessage"};
    platform::Button buttonSave{*this, "buttonSave"};
    platform::Button buttonReset{*this, "buttonReset"};
    platform::Button buttonCancel{*this, "buttonCancel"};

private:
    void typed();
    void changed(std::string_view logLine);
    void close();

    ShellContext& context_;
    platform::NumberFormatter numbers_;
};

// A factor as the settings show it, with two decimals in the user's locale
// ("1.25", "1,25").
std::string calibrationFactorText(platform::NumberFormatter& numbers, double factor);

// The settings row's value: the factor after a times sign ("× 1,25").
std::string calibrationRowText(const std::string& numberLocale, double factor);

}  // namespace quillow::shell
