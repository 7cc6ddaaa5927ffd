import QtQuick
import QtQuick.Controls
import Quillow.Host

// The main tab bar: measuring first, then the plants, the quiz, the settings
// and the questions.
Rectangle {
    id: scene
    property string screenClass: "UITabBarController"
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
                source: Bridge.sceneFor(modelData)
                onLoaded: {
                    item.screenClass = modelData;
                    if (item.rootClass !== undefined) item.rootClass = Bridge.tabRoots[index] || "";
                    if (item.caption !== undefined) {
                        item.caption = scene.captions[Bridge.tabRoots[index] || modelData] || modelData;
                        item.glyph = scene.glyphs[Bridge.tabRoots[index] || modelData] || "🌱";
                    }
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
                            font.pixelSize: 20
                            opacity: tabButton.current ? 1 : 0.55
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: scene.captions[Bridge.tabRoots[tabButton.index] || tabButton.modelData] || tabButton.modelData
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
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
