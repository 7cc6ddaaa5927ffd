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
                    contentItem: Column {
                        spacing: 2
                        topPadding: 8
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: scene.glyphs[Bridge.tabRoots[tabButton.index] || tabButton.modelData] || "•"
                            font.pixelSize: Theme.scaled(20)
                            opacity: tabButton.current ? 1 : 0.55
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: scene.captions[Bridge.tabRoots[tabButton.index] || tabButton.modelData] || tabButton.modelData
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
