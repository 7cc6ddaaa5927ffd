import QtQuick
import Quillow.Host

// The settings tab: unit and detection mode with check marks, the
// calibration factor, the southern hemisphere switch, the links out and the
// version line. A section the app shows no rows of (the hemisphere in some
// languages) is left out.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "settingsScene"
    color: Theme.background

    OutletState { id: table; screen: scene.screenClass; name: "tableView" }
    OutletState { id: regionSwitch; screen: scene.screenClass; name: "region_switch" }
    OutletState { id: version; screen: scene.screenClass; name: "versionLabel" }

    // The scene takes the keyboard; Tab or Down reaches the first row.
    focus: true
    Keys.onDownPressed: scene.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)

    function rowsShown(section) {
        const rows = table.fields.rowsInSection;
        return rows && rows.length > section ? rows[section] : 0;
    }

    Flickable {
        objectName: "settingsList"
        anchors.fill: parent
        contentHeight: content.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // At most about 80 characters a line: in the middle of a wide window.
        Column {
            id: content
            width: Math.min(parent.width, 700)
            x: (parent.width - width) / 2

            Text {
                x: 20
                topPadding: 24
                Accessible.role: Accessible.Heading
                Accessible.name: text
                text: L10n.tr("Settings")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headline
                font.weight: Font.Bold
                color: Theme.ink
            }

            SettingsSection {
                title: L10n.tr("Unit")
                SettingsRow { screen: scene.screenClass; name: "unit0"; choice: true; text: L10n.tr("Automatic") }
                SettingsRow { screen: scene.screenClass; name: "unit1"; choice: true; text: L10n.tr("Lux") }
                SettingsRow { screen: scene.screenClass; name: "unit2"; choice: true; text: L10n.tr("Foot-candles"); last: true }
            }

            SettingsSection {
                title: L10n.tr("Detection mode")
                SettingsRow { screen: scene.screenClass; name: "cell_leaf"; choice: true; text: L10n.tr("Leaf") }
                SettingsRow { screen: scene.screenClass; name: "cell_window"; choice: true; text: L10n.tr("Window") }
                SettingsRow { screen: scene.screenClass; name: "cell_expert"; choice: true; text: L10n.tr("Paper"); last: true }
            }

            SettingsSection {
                objectName: "calibrationSection"
                title: L10n.tr("Accuracy", "Settings - section title above the calibration row")
                note: L10n.tr("Compare with a lux meter once and enter the ratio: what the lux meter shows ÷ what Quillow shows.",
                              "Settings - note below the calibration row")
                SettingsRow {
                    screen: scene.screenClass
                    // Drawn by the scene alone: the row runs the screen's action.
                    name: "calibrationTableViewCell"
                    action: "onCalibration:"
                    disclosure: true
                    text: L10n.tr("Calibration", "Settings - row that opens the calibration sheet; the factor follows it")
                    detail: Bridge.calibrationText
                    last: true
                }
            }

            SettingsSection {
                objectName: "southSection"
                visible: scene.rowsShown(2) > 0
                title: L10n.tr("Hemisphere")
                note: L10n.tr("Plant advice swaps north and south for homes south of the equator.")
                SettingsRow {
                    screen: scene.screenClass
                    name: "cell_region"
                    text: L10n.tr("Southern hemisphere")
                    keyAction: "region_switch"
                    last: true
                    Rectangle {
                        id: knobTrack
                        objectName: "regionSwitch"
                        readonly property bool on: regionSwitch.fields.on === true
                        width: 50; height: 30; radius: 15
                        color: on ? Theme.green : Theme.faint
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: L10n.tr("Southern hemisphere")
                        Accessible.checkable: true
                        Accessible.checked: knobTrack.on
                        Accessible.onToggleAction: Bridge.tap("region_switch")
                        Accessible.onPressAction: Bridge.tap("region_switch")
                        Rectangle {
                            width: 26; height: 26; radius: 13
                            y: 2
                            x: knobTrack.on ? parent.width - width - 2 : 2
                            color: Theme.surface
                            Accessible.ignored: true
                            Behavior on x { NumberAnimation { duration: 120 } }
                        }
                        MouseArea { anchors.fill: parent; onClicked: Bridge.tap("region_switch") }
                    }
                }
            }

            SettingsSection {
                title: L10n.tr("About")
                SettingsRow { screen: scene.screenClass; name: "aboutTableViewCell"; text: L10n.tr("About Quillow") }
                SettingsRow {
                    screen: scene.screenClass
                    name: "versionTableViewCell"
                    text: L10n.tr("Version")
                    detail: version.text
                    last: true
                }
            }

            SettingsSection {
                title: L10n.tr("Help and feedback")
                SettingsRow { screen: scene.screenClass; name: "policyTableViewCell"; text: L10n.tr("Privacy policy") }
                SettingsRow { screen: scene.screenClass; name: "reportTableViewCell"; text: L10n.tr("Report an issue") }
                SettingsRow { screen: scene.screenClass; name: "suggestionTableViewCell"; text: L10n.tr("Make a suggestion") }
                SettingsRow { screen: scene.screenClass; name: "shareTableViewCell"; text: L10n.tr("Share the app"); last: true }
            }
        }
    }
}
