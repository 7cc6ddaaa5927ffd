#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StaticTable.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/ShellContext.h"

#include <array>
#include <vector>

namespace quillow::shell {

// The settings tab: unit, detection mode and hemisphere, the privacy policy,
// a problem report, a suggestion, sharing the app, about and the version line,
// and the calibration factor with the sheet that changes it.
// Every choice is stored at once; the measurement screen reads unit and mode
// when it next appears (the calibration factor also with its next frame), the
// hemisphere turns the texts at once.
class SettingsViewController : public platform::ViewControllerBase,
                               public platform::StaticTableDelegate,
                               public platform::MailComposeDelegate {
public:
    // The section the hemisphere row sits in (hidden where "Sun" reads "X").
    static constexpr int kSouthSection = 2;
    static constexpr double kCollapsedHeight = 0.1;

    explicit SettingsViewController(ShellContext& context);
    ~SettingsViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    const platform::ActionTable& actionTable() const override;

    void applicationDidBecomeActive();
    void applicationWillResignActive() {}
    void refreshSouthSwitch();
    void onSwitch();
    void sendEmailButtonTapped();
    void shareApplication();
    void openPrivacyPolicy();

    int numberOfRowsInSection(platform::StaticTableView& table, int section) override;
    double heightForHeaderInSection(platform::StaticTableView& table, int section) override;
    double heightForFooterInSection(platform::StaticTableView& table, int section) override;
    void willDisplayHeaderView(platform::StaticTableView& table, int section) override;
    void didSelectRowAtIndexPath(platform::StaticTableView& table, platform::IndexPath indexPath) override;
    void mailComposeControllerDidFinish(platform::MailComposer& composer, platform::MailComposeResult result) override;

    platform::PreferencesStore& defaults;

    platform::StaticTableView tableView{*this, "tableView"};
    platform::StaticTableCell unit0{*this, "unit0"};
    platform::StaticTableCell unit1{*this, "unit1"};
    platform::StaticTableCell unit2{*this, "unit2"};
    platform::StaticTableCell cell_leaf{*this, "cell_leaf"};
    platform::StaticTableCell cell_window{*this, "cell_window"};
    platform::StaticTableCell cell_expert{*this, "cell_expert"};
    platform::StaticTableCell cell_region{*this, "cell_region"};
    platform::Switch region_switch{*this, "region_switch"};
    platform::StaticTableCell policyTableViewCell{*this, "policyTableViewCell"};
    platform::StaticTableCell reportTableViewCell{*this, "reportTableViewCell"};
    platform::StaticTableCell suggestionTableViewCell{*this, "suggestionTableViewCell"};
    platform::StaticTableCell shareTableViewCell{*this, "shareTableViewCell"};
    platform::StaticTableCell aboutTableViewCell{*this, "aboutTableViewCell"};
    platform::StaticTableCell versionTableViewCell{*this, "versionTableViewCell"};
    platform::Label versionLabel{*this, "versionLabel"};

    std::vector<platform::StaticTableCell*> unitTable;
    std::vector<platform::StaticTableCell*> detectionTable;
    int version_nb_tap = 0;
    bool hideSouthSection = false;

private:
    void rowSelected(platform::IndexPath indexPath);
    void selectUnit(std::size_t index);
    void selectDetectionMode(std::size_t index);
    void tapVersion();
    void showProblemReportPrompt();
    void presentSuggestion();
    void presentCalibration();
    void markStored(const std::vector<platform::StaticTableCell*>& cells, std::string_view key,
                    std::string_view logPrefix, std::string_view fallback,
                    const std::array<std::string_view, 3>& names);
    void runHemisphereHook();

    ShellContext& context_;
    std::vector<platform::NotificationCenter::Token> observers_;
};

// Whether `address` is a web address the app may hand to the system: https,
// with a host, and nothing that could change what the opener does (spaces,
// control characters, quotes).
bool isOpenableWebAddress(std::string_view address);

}  // namespace quillow::shell
