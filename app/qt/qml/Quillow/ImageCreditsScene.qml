pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// Who made each plant photo and under which licence, with links to the
// licence and the photo's page. Pushed from a plant it has a back button and
// that plant's credit first; presented from the information page it closes.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "imageCreditsScene"
    color: Theme.background

    OutletState { id: titleState; screen: scene.screenClass; name: "label_title" }
    OutletState { id: intro; screen: scene.screenClass; name: "label_intro" }
    OutletState { id: focusState; screen: scene.screenClass; name: "label_focus" }
    OutletState { id: credits; screen: scene.screenClass; name: "label_credits" }
    OutletState { id: closeState; screen: scene.screenClass; name: "button_close" }

    readonly property bool inStack: {
        for (let up = parent; up; up = up.parent) {
            if (String(up.objectName).startsWith("navigationScene_")) return true;
        }
        return false;
    }
    readonly property var entries: credits.text.length > 0 ? credits.text.split("\n\n") : []
    readonly property Component listHeader: Qt.createComponent("CreditsListHeader.qml", Component.PreferSynchronous, scene)

    // One credit as rich text: its first line (the plant) bold, its addresses links.
    function richCredit(entry) {
        const escaped = entry.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
        const lines = escaped.split("\n").map(line => line.replace(/(https?:\/\/\S+)/g, "<a href=\"$1\">$1</a>"));
        if (lines.length > 0) lines[0] = "<b>" + lines[0] + "</b>";
        return lines.join("<br>");
    }
    // The first address in a credit (the photo's page or its licence), which
    // Enter opens on the focused credit.
    function firstLink(entry) {
        const found = entry.match(/https?:\/\/\S+/);
        return found ? found[0] : "";
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        BackButton {
            id: backButton
            objectName: "creditsBackButton"
            // Pushed, the stack draws its own back button here.
            visible: !closeState.shown && !scene.inStack
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            onClicked: Bridge.back()
        }
        Text {
            objectName: "creditsTitle"
            anchors.centerIn: parent
            text: titleState.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body + 3
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        Text {
            id: closeButton
            objectName: "creditsCloseButton"
            visible: closeState.shown
            activeFocusOnTab: true
            Keys.onSpacePressed: Bridge.tap("button_close")
            Keys.onReturnPressed: Bridge.tap("button_close")
            Keys.onEnterPressed: Bridge.tap("button_close")
            Keys.onEscapePressed: Bridge.tap("button_close")
            Accessible.role: Accessible.Button
            Accessible.name: closeState.title
            Accessible.onPressAction: Bridge.tap("button_close")
            FocusRing { shown: closeButton.activeFocus; radius: 8; gap: 0 }
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            padding: 8
            text: closeState.title
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body + 2
            font.weight: Font.DemiBold
            color: Theme.green
            MouseArea { anchors.fill: parent; onClicked: Bridge.tap("button_close") }
        }
    }

    ListView {
        id: list
        objectName: "creditsList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        spacing: 10
        focus: true
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: false
        Accessible.role: Accessible.List
        Accessible.name: titleState.text
        // The ring marks the current credit once the keyboard moves in the list.
        property bool keyed: false
        Keys.onPressed: (event) => { list.keyed = true; event.accepted = false }
        Keys.onReturnPressed: list.openCurrentLink()
        Keys.onEnterPressed: list.openCurrentLink()
        Keys.onSpacePressed: list.openCurrentLink()
        function openCurrentLink() {
            const link = currentIndex >= 0 ? scene.firstLink(scene.entries[currentIndex]) : "";
            if (link.length > 0) Bridge.tap("openLink:" + link);
        }
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollIndicator.vertical: ScrollIndicator {}
        model: scene.entries
        // Start at the top, the introduction and the focused credit in view
        // (the header's height settles after the first layout).
        currentIndex: -1
        property bool userMoved: false
        onMovementStarted: userMoved = true
        function showTop() { if (!userMoved) positionViewAtBeginning(); }
        // From its own file: Qt 6.4's list views cannot make a header
        // component bound to this one. The scene owns it and fills in its texts.
        header: scene.listHeader
        Binding { target: list.headerItem; property: "introText"; value: intro.text }
        Binding { target: list.headerItem; property: "focusCredit"; value: scene.richCredit(focusState.text) }
        Binding { target: list.headerItem; property: "focusShown"; value: focusState.shown }
        Connections {
            target: list.headerItem
            function onHeightChanged() { list.showTop() }
        }
        delegate: Rectangle {
            id: entry
            required property string modelData
            required property int index
            // Wide, the credits keep to a readable width in the middle.
            width: Math.min(list.width - 32, Theme.readableWidth)
            x: Math.round((list.width - width) / 2)
            Accessible.role: Accessible.ListItem
            Accessible.name: entry.modelData.split("\n")[0]
            Accessible.description: entry.modelData.split("\n").slice(1).join(", ")
            FocusRing { shown: list.activeFocus && list.keyed && list.currentIndex === entry.index; radius: 12 }
            height: entryText.implicitHeight + 20
            radius: 10
            color: Theme.surface
            Text {
                id: entryText
                Accessible.ignored: true
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 }
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: scene.richCredit(entry.modelData)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small
                color: Theme.ink
                linkColor: Theme.greenDark
                onLinkActivated: (link) => Bridge.tap("openLink:" + link)
            }
        }
    }
}
