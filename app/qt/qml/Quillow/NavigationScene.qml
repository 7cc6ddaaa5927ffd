pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// A navigation stack: its screens one over another, the top one in front.
// A pushed screen slides in from the right; going back slides it out again.
// In a wide window the stack splits: its first screen (a list) stays on the
// left and the screen pushed last takes the room on the right, so the list
// and the page it opened show side by side.
Rectangle {
    id: stackScene
    required property string screenClass
    // The class of the stack's first screen, which names the stack.
    required property string rootClass
    readonly property ScreenListModel stackModel: rootClass.length > 0 ? Bridge.navigationStack(rootClass) : null
    readonly property int depth: stackModel ? stackModel.count : 0
    readonly property bool split: Theme.wide
    // Where the pushed pages start: beside the list when split.
    readonly property real pageX: split ? Math.min(Theme.sideListWidth, Math.round(width * 0.4)) : 0
    objectName: "navigationScene_" + rootClass
    color: Theme.background
    clip: true

    // Set once the stack first drew: screens there from the start do not slide.
    property bool ready: false
    Component.onCompleted: ready = true

    // Every screen covers the stack (or, split, the list's side or the
    // page's side); later ones lie on top. A pushed screen slides in over
    // the one below.
    Repeater {
        model: stackScene.stackModel
        delegate: Item {
            id: page
            required property string screenClass
            required property int index
            readonly property bool atTop: index === stackScene.depth - 1
            readonly property bool atRoot: index === 0
            // Split, the list is the root on the left; the right shows the
            // top page only, the ones between wait hidden under it.
            readonly property bool besideList: stackScene.split && !atRoot
            property real slide
            x: (besideList ? stackScene.pageX : 0) + slide
            width: stackScene.split ? (atRoot ? stackScene.pageX : stackScene.width - stackScene.pageX) : stackScene.width
            height: stackScene.height
            visible: !stackScene.split || atRoot || atTop
            z: index
            SceneHost {
                anchors.fill: parent
                hostedClass: page.screenClass
                front: page.atTop
            }
            NumberAnimation on slide {
                id: slideIn
                running: false
                from: stackScene.width - page.x
                to: 0
                duration: 350
                easing.type: Easing.OutCubic
            }
            Component.onCompleted: if (index > 0 && stackScene.ready) slideIn.start()
        }
    }

    // The line between the list and its page.
    Rectangle {
        objectName: "navigationDivider"
        visible: stackScene.split
        x: stackScene.pageX - 1
        width: 1
        height: parent.height
        z: 99
        color: Theme.faint
        Accessible.ignored: true
    }
    // Split with nothing opened yet: the page's side says what goes there.
    Text {
        objectName: "navigationEmptyPage"
        visible: stackScene.split && stackScene.depth === 1
        x: stackScene.pageX + 24
        width: stackScene.width - x - 24
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: L10n.tr("Choose an entry from the list to see it here.",
                      "wide window: the empty side beside a list before anything is opened")
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body
        color: Theme.muted
    }

    // Back to the screen below, when there is one: over the page's side.
    BackButton {
        id: backButton
        objectName: "navigationBack"
        visible: stackScene.depth > 1
        z: 100
        anchors { left: parent.left; top: parent.top; margins: 10; leftMargin: stackScene.pageX + 10 }
        onClicked: Bridge.back()
    }
    // Escape goes back too, when what holds the focus in the page has no use for it.
    Keys.onEscapePressed: (event) => { event.accepted = backButton.visible && Bridge.back() }
    Shortcut {
        sequences: [StandardKey.Back]
        // Only while this stack's top screen is the one in front.
        enabled: stackScene.visible && backButton.visible && Bridge.screen === stackScene.stackModel.top
        onActivated: Bridge.back()
    }
}
