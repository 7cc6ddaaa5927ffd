#include "shell/SettingsViewController.h"

#include "core/PreferenceAccessors.h"
#include "core/StoredPreferences.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Storyboard.h"
#include "shell/CalibrationViewController.h"
#include "shell/HemisphereSetting.h"
#include "shell/InfoController.h"
#include "shell/SupportMail.h"

#include <algorithm>
#include <cctype>

namespace quillow::shell {

using platform::CellAccessory;
using platform::StaticTableCell;

namespace {

// Where the layout puts each row: units, detection modes, the hemisphere,
// what the app says about itself, then the links out.
constexpr int kUnitSection = 0;
constexpr int kDetectionSection = 1;

template <std::size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view value) {
    const auto found = std::find(names.begin(), names.end(), value);
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

}  // namespace

bool isOpenableWebAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    // Nothing an opener could read as another argument or a second address.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') {
            return false;
        }
    }
    const auto rest = address.substr(scheme.size());
    const auto hostEnd = rest.find_first_of("/?#");
    const auto host = rest.substr(0, hostEnd);
    // A host with a name, and no credentials in front of it.
    return !host.empty() && host.find('@') == std::string_view::npos && host.front() != '.' && host.front() != ':';
}

SettingsViewController::SettingsViewController(ShellContext& context)
    : ViewControllerBase("SettingsViewController"), defaults(context.defaults), context_(context) {}

SettingsViewController::~SettingsViewController() {
    for (auto token : observers_) context_.notifications.removeObserver(token);
}

void SettingsViewController::viewDidLoad() {
    tableView.setSections(
        {{{&unit0, &unit1, &unit2}},
         {{&cell_leaf, &cell_window, &cell_expert}},
         {{&cell_region}},
         {{&aboutTableViewCell, &versionTableViewCell}},
         {{&policyTableViewCell, &reportTableViewCell, &suggestionTableViewCell, &shareTableViewCell}}});

    if (!offersHemisphereSetting(context_.l10n)) {
        hideSouthSection = true;
        suggestionTableViewCell.setHidden(true);
    } else {
        refreshSouthSwitch();
    }

    unitTable = {&unit0, &unit1, &unit2};
    detectionTable = {&cell_leaf, &cell_window, &cell_expert};
    tableView.setDelegate(this);
    region_switch.action = [this] { onSwitch(); };

    auto& center = context_.notifications;
    observers_.push_back(center.addObserver(
        platform::NotificationName::applicationDidBecomeActive,
        ifAlive<SettingsViewController>(
            [](SettingsViewController& self, const platform::Notification&) { self.applicationDidBecomeActive(); })));
    observers_.push_back(center.addObserver(
        platform::NotificationName::applicationWillResignActive,
        ifAlive<SettingsViewController>(
            [](SettingsViewController& self, const platform::Notification&) { self.applicationWillResignActive(); })));

    markStored(unitTable, core::PreferenceKey::unit, "myUnitString saved = ", "unit_Auto", core::unitNames);
    markStored(detectionTable, core::PreferenceKey::detectionMode, "myDetectionString saved = ", "detection_leaf",
               core::detectionModeNames);

    const auto& bundle = context_.bundle;
    const std::string shortVersion = bundle.shortVersion().empty() ? "0.0.0" : bundle.shortVersion();
    const std::string build = bundle.buildNumber().empty() ? "0" : bundle.buildNumber();
    versionLabel.setText(shortVersion + " (" + build + ")");
}

// A stored value that names no row leaves every row of the group unmarked.
void SettingsViewController::markStored(const std::vector<StaticTableCell*>& cells, std::string_view key,
                                        std::string_view logPrefix, std::string_view fallback,
                                        const std::array<std::string_view, 3>& names) {
    std::string value(fallback);
    if (auto stored = core::storedString(defaults, key)) {
        value = *stored;
        context_.log.write(std::string(logPrefix) + value);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setAccessoryType(names[i] == value ? CellAccessory::Checkmark : CellAccessory::None);
    }
}

void SettingsViewController::viewWillAppear(bool) {
    context_.log.write("viewWillAppear Settings");
    defaults.synchronize();
    // The scene's calibration row shows the factor a hand-edited file holds.
    core::refreshCalibrationFactor(context_.state, defaults, context_.log);
}

void SettingsViewController::applicationDidBecomeActive() { refreshSouthSwitch(); }

int SettingsViewController::numberOfRowsInSection(platform::StaticTableView& table, int section) {
    if (section == kSouthSection && hideSouthSection) return 0;
    return StaticTableDelegate::numberOfRowsInSection(table, section);
}

double SettingsViewController::heightForHeaderInSection(platform::StaticTableView& table, int section) {
    if (section == kSouthSection && hideSouthSection) return kCollapsedHeight;
    return StaticTableDelegate::heightForHeaderInSection(table, section);
}

double SettingsViewController::heightForFooterInSection(platform::StaticTableView& table, int section) {
    if (section == kSouthSection && hideSouthSection) return kCollapsedHeight;
    return StaticTableDelegate::heightForFooterInSection(table, section);
}

void SettingsViewController::willDisplayHeaderView(platform::StaticTableView& table, int section) {
    if (section != kSouthSection || !hideSouthSection) return;
    cell_region.setHidden(true);
    // The switch sits inside that row and goes with it.
    region_switch.setHidden(true);
    table.setHeaderText(section, " ");
}

void SettingsViewController::didSelectRowAtIndexPath(platform::StaticTableView&, platform::IndexPath indexPath) {
    context_.mainQueue.async(
        ifAlive<SettingsViewController>([indexPath](SettingsViewController& self) { self.rowSelected(indexPath); }));
}

void SettingsViewController::rowSelected(platform::IndexPath indexPath) {
    context_.log.write(" ----- didSelectRowAt CB -----");
    StaticTableCell* cell = tableView.cellForRowAtIndexPath(indexPath);
    if (!cell) return;
    tableView.deselectRowAtIndexPath(indexPath, true);

    const auto inUnits = std::find(unitTable.begin(), unitTable.end(), cell);
    const auto inModes = std::find(detectionTable.begin(), detectionTable.end(), cell);
    const auto later = [this](auto step) { context_.mainQueue.async(ifAlive<SettingsViewController>(step)); };
    if (inUnits != unitTable.end()) {
        selectUnit(static_cast<std::size_t>(inUnits - unitTable.begin()));
    } else if (cell == &reportTableViewCell) {
        showProblemReportPrompt();
    } else if (cell == &versionTableViewCell) {
        tapVersion();
    } else if (cell == &policyTableViewCell) {
        later([](SettingsViewController& self) { self.openPrivacyPolicy(); });
    } else if (cell == &suggestionTableViewCell) {
        later([](SettingsViewController& self) { self.presentSuggestion(); });
    } else if (cell == &shareTableViewCell) {
        later([](SettingsViewController& self) { self.shareApplication(); });
    } else if (cell == &aboutTableViewCell) {
        presentInfo(*this);
    } else if (inModes != detectionTable.end()) {
        selectDetectionMode(static_cast<std::size_t>(inModes - detectionTable.begin()));
    }
}

void SettingsViewController::selectUnit(std::size_t index) {
    for (auto* row : unitTable) row->setAccessoryType(CellAccessory::None);
    const std::string name(core::unitNames[index]);
    context_.log.write("Unit #" + std::to_string(index) + " selected, name: " + name);
    unitTable[index]->setAccessoryType(CellAccessory::Checkmark);
    defaults.setString(core::PreferenceKey::unit, name);

    defaults.synchronize();
    const auto saved = core::storedString(defaults, core::PreferenceKey::unit).value_or("");
    context_.log.write("myUnitString saved = " + saved);
    // isUnitLux follows when the measurement screen next reads the preferences.
    context_.state.unitIndex = indexOf(core::unitNames, saved);
}

void SettingsViewController::selectDetectionMode(std::size_t index) {
    for (auto* row : detectionTable) row->setAccessoryType(CellAccessory::None);
    const std::string name(core::detectionModeNames[index]);
    context_.log.write("Detection #" + std::to_string(index) + " selected, name: " + name);
    detectionTable[index]->setAccessoryType(CellAccessory::Checkmark);
    defaults.setString(core::PreferenceKey::detectionMode, name);

    defaults.synchronize();
    const auto saved = core::storedString(defaults, core::PreferenceKey::detectionMode).value_or("");
    context_.log.write("myDetectionString saved = " + saved);
    context_.state.detectionModeIndex = indexOf(core::detectionModeNames, saved);

    // The measurement screen starts over in the new mode and explains it.
    context_.state.resetDisplayRequest = true;
    defaults.setBool(core::PreferenceKey::modeChanged, true);
}

void SettingsViewController::tapVersion() {
    ++version_nb_tap;
    if (version_nb_tap != 5) return;
    context_.mainQueue.async([&review = context_.review] { review.requestReview(); });
}

void SettingsViewController::runHemisphereHook() {
    if (context_.state.applyHemisphereHook) context_.state.applyHemisphereHook();
}

void SettingsViewController::refreshSouthSwitch() {
    defaults.synchronize();
    const auto stored = core::storedBool(defaults, core::PreferenceKey::southernHemisphere);
    if (!stored) {
        const auto region = context_.locale.regionCode();
        context_.log.write(region.value_or("none"));
        if (region == "AU" || region == "NZ") {
            defaults.setBool(core::PreferenceKey::southernHemisphere, true);
            region_switch.setOn(true, false);
            context_.state.isSouthernHemisphere = true;
            runHemisphereHook();
            return;
        }
    }
    const bool south = stored.value_or(false);
    region_switch.setOn(south, false);
    context_.state.isSouthernHemisphere = south;
    runHemisphereHook();
}

void SettingsViewController::onSwitch() {
    context_.mainQueue.async(ifAlive<SettingsViewController>([](SettingsViewController& self) {
        const bool south = self.region_switch.isOn();
        self.context_.state.isSouthernHemisphere = south;
        self.defaults.setBool(core::PreferenceKey::southernHemisphere, south);
        self.runHemisphereHook();
        self.defaults.synchronize();
    }));
}

void SettingsViewController::showProblemReportPrompt() {
    const bool pad = context_.screen.isPad;
    auto alert = pad ? std::make_shared<platform::AlertController>(
                           context_.l10n.localized("Do you want to report an issue ?",
                                                   "Settings - iPad Alert Title (iPad only)"),
                           "", platform::AlertStyle::Alert)
                     : std::make_shared<platform::AlertController>("", "", platform::AlertStyle::ActionSheet);
    alert->addAction({context_.l10n.localized("Report", "Settings - Alert Action Button"),
                      platform::AlertActionStyle::Default,
                      ifAlive<SettingsViewController>([](SettingsViewController& self) {
                          self.context_.mainQueue.async(self.ifAlive<SettingsViewController>(
                              [](SettingsViewController& screen) { screen.sendEmailButtonTapped(); }));
                      })});
    alert->addAction(
        {context_.l10n.localized("Cancel", "Settings - Alert Cancel Button"), platform::AlertActionStyle::Cancel, {}});
    presentViewController(std::move(alert), true);
}

void SettingsViewController::sendEmailButtonTapped() {
    shell::sendEmailButtonTapped(*this, *this, context_, problemReportMail(context_.state.productName));
}

void SettingsViewController::mailComposeControllerDidFinish(platform::MailComposer& composer,
                                                            platform::MailComposeResult) {
    std::weak_ptr<ViewControllerBase> weakComposer = composer.weak_from_this();
    context_.mainQueue.async([weakComposer, &log = context_.log] {
        if (auto shown = weakComposer.lock()) shown->dismissViewControllerAnimated(true);
        log.write("Mail didFinish Ok");
    });
}

void SettingsViewController::shareApplication() { context_.share.share(applicationShareText(context_.l10n)); }

void SettingsViewController::openPrivacyPolicy() {
    context_.log.write("Privacy Policy tapped");
    const std::string address = context_.l10n.localized("privacyLink", "Do not translate, internet link");
    // Only a well-formed https address leaves the app; anything else does nothing.
    if (!isOpenableWebAddress(address)) return;
    if (context_.urlOpener.openUrl(address)) context_.log.write("Launching " + address + " was successful");
}

void SettingsViewController::presentSuggestion() {
    auto* layout = storyboard();
    auto suggestion = layout ? layout->instantiateViewControllerWithIdentifier(kSuggestionID) : nullptr;
    if (!suggestion) return;
    suggestion->setModalTransitionStyle(platform::ModalTransitionStyle::CoverVertical);
    suggestion->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    presentViewController(std::move(suggestion), true);
}

void SettingsViewController::presentCalibration() {
    auto* layout = storyboard();
    auto sheet = layout ? layout->instantiateViewControllerWithIdentifier(kCalibrationID) : nullptr;
    auto* calibration = dynamic_cast<CalibrationViewController*>(sheet.get());
    if (!calibration) return;
    sheet->setModalTransitionStyle(platform::ModalTransitionStyle::CoverVertical);
    sheet->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    presentViewController(std::move(sheet), true);
}

const platform::ActionTable& SettingsViewController::actionTable() const {
    static const auto table = platform::ActionTable::of<SettingsViewController>({
        {"onSwitch:", &SettingsViewController::onSwitch},
        // The calibration sheet. Its row is drawn by the scene alone, so the
        // table and its outlets stay as they are.
        {"onCalibration:", &SettingsViewController::presentCalibration},
        // The information screen, as the "About Quillow" row shows it.
        {"onAbout:", [](SettingsViewController& settings) { presentInfo(settings); }},
    });
    return table;
}

}  // namespace quillow::shell
