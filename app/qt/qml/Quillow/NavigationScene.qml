import QtQuick
import QtQuick.Controls
import Quillow.Host

// A navigation stack: its screens one over another, the top one in front.
// A pushed screen slides in from the right; going back slides it out again.
Rectangle {
    id: stackScene
    property string screenClass: "UINavigationController"
    // The class of the stack's first screen, which names the stack.
    property string rootClass: ""
    readonly property var stackModel: rootClass.length > 0 ? Bridge.navigationStack(rootClass) : null
    objectName: "navigationScene_" + rootClass
    color: Theme.background
    clip: true

    ListView {
        id: screens
        anchors.fill: parent
        interactive: false
        orientation: ListView.Horizontal
        model: stackScene.stackModel
        // Every screen covers the whole stack; later ones lie on top.
        delegate: Item {
            required property string screenClass
            required property int index
            width: screens.width
            height: screens.height
            x: 0
            z: index
            SceneHost {
                anchors.fill: parent
                hostedClass: parent.screenClass
            }
            Rectangle {
                // The shade of the screen below while one slides over it.
                anchors.fill: parent
                color: "black"
                opacity: 0
            }
        }
        add: Transition {
            NumberAnimation { property: "x"; from: screens.width; to: 0; duration: 350; easing.type: Easing.OutCubic }
        }
        remove: Transition {
            NumberAnimation { property: "x"; to: screens.width; duration: 350; easing.type: Easing.InCubic }
        }
        displaced: Transition {}
    }

    // Back to the screen below, when there is one.
    AbstractButton {
        id: backButton
        objectName: "navigationBack"
        visible: stackScene.stackModel !== null && stackScene.stackModel.count > 1
        z: 100
        anchors { left: parent.left; top: parent.top; margins: 8 }
        height: 36
        width: backLabel.implicitWidth + 24
        onClicked: Bridge.back()
        background: Rectangle { radius: 18; color: Theme.surface; opacity: 0.92 }
        contentItem: Text {
            id: backLabel
            text: "‹ " + L10n.tr("Back", "navigation button: back to the previous screen")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            color: Theme.green
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
    Shortcut {
        sequences: [StandardKey.Back]
        enabled: stackScene.visible && backButton.visible
        onActivated: Bridge.back()
    }
}
