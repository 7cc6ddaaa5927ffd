pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The main tab bar: measuring first, then the plants, the quiz, the settings
// and the questions.
Rectangle {
    id: scene
    required property string screenClass
    readonly property var tabModel: Bridge.tabs
    objectName: "tabsScene"
    color: Theme.background

    readonly property var captions: ({
        "ViewController": L10n.tr("Measure"),
        "MyTableViewController": L10n.tr("Plants"),
        "QuizzViewController": L10n.tr("Quiz"),
        "SettingsViewController": L10n.tr("Settings"),
        "FAQViewController": L10n.tr("FAQ"),
        "FaqRootTableViewController": L10n.tr("FAQ")
    })
    readonly property var glyphs: ({
        "ViewController": "☀️", "MyTableViewController": "🌿", "QuizzViewController": "💡",
        "SettingsViewController": "⚙️", "FAQViewController": "❓", "FaqRootTableViewController": "❓"
    })

    // What the scene `file` of a tab is made with: its screen's class, a
    // navigation stack's root screen (which names the stack), and a
    // placeholder's caption and glyph.
    function sceneInputs(file, tab, screenClass) {
        const root = Bridge.tabRoots[tab] || "";
        if (file === "NavigationScene.qml") return { screenClass: screenClass, rootClass: root };
        if (file === "PlaceholderScene.qml") {
            return { screenClass: screenClass, caption: scene.captions[root || screenClass] || screenClass,
                     glyph: scene.glyphs[root || screenClass] || "🌱" };
        }
        return { screenClass: screenClass };
    }

    // The tab-wide shortcuts: Ctrl+1 to Ctrl+5 show the tabs in their order,
    // Ctrl+F searches the plants and Ctrl+O opens a photo to measure. They
    // work only while the tabs are in front, not under a sheet.
    readonly property bool inFront: scene.visible && Bridge.stack[Bridge.stack.length - 1] === scene.screenClass
    function tabOf(rootClass) {
        for (let tab = 0; tab < scene.tabModel.length; ++tab) {
            if (scene.tabModel[tab] === rootClass || Bridge.tabRoots[tab] === rootClass) return tab;
        }
        return -1;
    }
    Repeater {
        model: 5
        delegate: Item {
            id: tabKey
            required property int index
            Shortcut {
                sequence: "Ctrl+" + (tabKey.index + 1)
                enabled: scene.inFront && tabKey.index < scene.tabModel.length
                onActivated: Bridge.selectTab(tabKey.index)
            }
        }
    }
    Shortcut {
        objectName: "searchPlantsShortcut"
        sequence: "Ctrl+F"
        enabled: scene.inFront && scene.tabOf("MyTableViewController") >= 0
        onActivated: {
            ShortcutRequests.searchPlants = true;
            Bridge.selectTab(scene.tabOf("MyTableViewController"));
        }
    }
    Shortcut {
        objectName: "openPhotoShortcut"
        sequence: "Ctrl+O"
        enabled: scene.inFront && scene.tabOf("ViewController") >= 0
        onActivated: {
            Bridge.selectTab(scene.tabOf("ViewController"));
            ShortcutRequests.openPhoto = true;
        }
    }

    Item {
        id: pages
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        Repeater {
            model: scene.tabModel
            delegate: Loader {
                required property string modelData
                required property int index
                anchors.fill: parent
                objectName: "tab_" + modelData
                visible: Bridge.selectedTab === index
                focus: visible
                active: modelData === "ViewController" || visible
                // Made when the tab is first shown (the measurement screen at once).
                Component.onCompleted: {
                    const file = Bridge.sceneFor(modelData);
                    setSource(file, scene.sceneInputs(file, index, modelData));
                }
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "tabBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        color: Theme.surface
        Accessible.role: Accessible.PageTabList
        Accessible.name: L10n.tr("Tabs", "tab bar, its name for a screen reader")
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.faint }
        Row {
            anchors.fill: parent
            Repeater {
                model: scene.tabModel
                delegate: AbstractButton {
                    id: tabButton
                    required property string modelData
                    required property int index
                    readonly property bool current: Bridge.selectedTab === index
                    objectName: "tabButton" + index
                    width: bar.width / Math.max(1, scene.tabModel.length)
                    height: bar.height
                    onClicked: Bridge.selectTab(index)
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tabButton.caption
                    Accessible.description: L10n.tr("Tab %1 of %2, Ctrl+%1", "tab bar, what a screen reader adds to a tab's name; %1 its number, %2 how many")
                        .arg(tabButton.index + 1).arg(scene.tabModel.length)
                    Accessible.selected: tabButton.current
                    readonly property string caption: scene.captions[Bridge.tabRoots[tabButton.index] || tabButton.modelData] || tabButton.modelData
                    FocusRing { shown: tabButton.visualFocus; gap: -2 }
                    contentItem: Column {
                        spacing: 2
                        topPadding: 8
                        Text {
                            Accessible.ignored: true
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: scene.glyphs[Bridge.tabRoots[tabButton.index] || tabButton.modelData] || "•"
                            font.pixelSize: Theme.scaled(20)
                            opacity: tabButton.current ? 1 : 0.55
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tabButton.caption
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.scaled(11)
                            font.weight: tabButton.current ? Font.DemiBold : Font.Normal
                            color: tabButton.current ? Theme.green : Theme.muted
                        }
                    }
                    background: Item {}
                }
            }
        }
    }
}
