pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// A navigation stack: its screens one over another, the top one in front.
// A pushed screen slides in from the right; going back slides it out again.
Rectangle {
    id: stackScene
    required property string screenClass
    // The class of the stack's first screen, which names the stack.
    required property string rootClass
    readonly property ScreenListModel stackModel: rootClass.length > 0 ? Bridge.navigationStack(rootClass) : null
    objectName: "navigationScene_" + rootClass
    color: Theme.background
    clip: true

    // Set once the stack first drew: screens there from the start do not slide.
    property bool ready: false
    Component.onCompleted: ready = true

    // Every screen covers the whole stack; later ones lie on top. A pushed
    // screen slides in over the one below.
    Repeater {
        model: stackScene.stackModel
        delegate: Item {
            id: page
            required property string screenClass
            required property int index
            width: stackScene.width
            height: stackScene.height
            z: index
            SceneHost {
                anchors.fill: parent
                hostedClass: page.screenClass
                front: page.index === stackScene.stackModel.count - 1
            }
            NumberAnimation on x {
                id: slideIn
                running: false
                from: stackScene.width
                to: 0
                duration: 350
                easing.type: Easing.OutCubic
            }
            Component.onCompleted: if (index > 0 && stackScene.ready) slideIn.start()
        }
    }

    // Back to the screen below, when there is one.
    BackButton {
        id: backButton
        objectName: "navigationBack"
        visible: stackScene.stackModel !== null && stackScene.stackModel.count > 1
        z: 100
        anchors { left: parent.left; top: parent.top; margins: 10 }
        onClicked: Bridge.back()
    }
    Shortcut {
        sequences: [StandardKey.Back]
        // Only while this stack's top screen is the one in front.
        enabled: stackScene.visible && backButton.visible && Bridge.screen === stackScene.stackModel.top
        onActivated: Bridge.back()
    }
}
