import QtQuick
import QtQuick.Controls
import Quillow.Host

// A label whose text the user may copy: a long press or a right click asks
// the app for its edit menu, which offers Copy alone. The menu is a small
// bubble just above the text (below it where the window ends), so the text
// stays readable; a click elsewhere or Escape closes it, and after Copy it
// says "Copied" for a moment.
Item {
    id: label
    required property string screen
    required property string name
    // The edit menu on display: {shown, screen, outlet, commands}.
    readonly property var editMenu: Bridge.editMenu
    readonly property bool menuShown: editMenu.shown === true && editMenu.outlet === name && editMenu.screen === screen
    // Where the label was pressed: the bubble stands over that point.
    property real pressX: width / 2
    // Copy was chosen: the bubble confirms it before it goes.
    property bool confirming: false
    // The menu was asked for by keyboard: the keyboard comes back here when it closes.
    property bool keyed: false

    OutletState { id: outlet; screen: label.screen; name: label.name }

    objectName: "copyable_" + name
    implicitHeight: body.implicitHeight
    visible: !outlet.hidden

    // By keyboard: Tab stops on the text, the arrows go to the texts around
    // it, and the menu key (or Shift+F10) asks for the edit menu.
    activeFocusOnTab: true
    Keys.onUpPressed: label.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onDownPressed: label.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onPressed: (event) => {
        const menuKey = event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier));
        if (menuKey) {
            label.pressX = label.width / 2;
            label.keyed = true;
            Bridge.longPress(label.name);
            event.accepted = true;
        }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: outlet.text
    Accessible.description: L10n.tr("The menu key offers Copy.", "A text that can be copied - said by a screen reader after the text")
    Accessible.focusable: true
    FocusRing { gap: 6; radius: 6 }

    Text {
        id: body
        objectName: "copyableText_" + label.name
        width: parent.width
        wrapMode: Text.WordWrap
        text: outlet.text
        lineHeight: 1.15
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body + 1
        color: Theme.ink
    }
    Rectangle {
        anchors.fill: body
        anchors.margins: -4
        radius: 6
        color: Theme.greenSoft
        opacity: label.menuShown || label.confirming ? 0.7 : 0
        z: -1
        Accessible.ignored: true
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (mouse) => label.pressX = mouse.x
        onPressAndHold: Bridge.longPress(label.name)
        onClicked: (mouse) => { if (mouse.button === Qt.RightButton) Bridge.longPress(label.name) }
    }

    onMenuShownChanged: {
        if (menuShown) {
            label.confirming = false;
            confirmation.stop();
            bubble.place();
            bubble.open();
        } else if (!label.confirming) {
            bubble.close();
        }
    }

    function copy() {
        label.confirming = true;
        if (Bridge.chooseMenuCommand("copy:")) {
            confirmation.restart();
        } else {
            label.confirming = false;
            bubble.close();
        }
    }

    Timer {
        id: confirmation
        interval: 1500
        onTriggered: { label.confirming = false; bubble.close() }
    }

    Popup {
        id: bubble
        readonly property int gap: 6
        // Above the text when the window has room there, else below it.
        property bool below: false
        function place() {
            const top = label.mapToItem(null, 0, 0).y;
            below = top - implicitHeight - gap < 0;
            x = Math.max(0, Math.min(label.width - implicitWidth, label.pressX - implicitWidth / 2));
            y = below ? label.height + gap : -implicitHeight - gap;
        }
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: {
            if (label.keyed) label.forceActiveFocus(Qt.PopupFocusReason);
            label.keyed = false;
            confirmation.stop();
            label.confirming = false;
            if (label.menuShown) Bridge.dismissEditMenu();
        }

        background: Rectangle {
            objectName: "copyMenu_" + label.name
            radius: 8
            color: "#2b2f2c"
            // A notch pointing at the text.
            Rectangle {
                width: 10
                height: 10
                rotation: 45
                color: parent.color
                x: Math.max(8, Math.min(parent.width - 18, label.pressX - bubble.x - 5))
                y: bubble.below ? -5 : parent.height - 5
            }
        }
        // The popup's one child: the popup takes its size.
        AbstractButton {
            id: command
            objectName: "copyCommand_" + label.name
            implicitWidth: command.contentItem.implicitWidth + 32
            implicitHeight: 36
            // The menu opens with the keyboard on its one command.
            focus: true
            Keys.onReturnPressed: label.copy()
            Keys.onEnterPressed: label.copy()
            enabled: !label.confirming
            text: label.confirming ? "✓ " + L10n.tr("Copied", "Edit menu - shown a moment after Copy put the text on the clipboard")
                                   : L10n.tr("Copy")
            onClicked: label.copy()
            contentItem: Text {
                text: command.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                color: "#ffffff"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 8
                color: command.down ? "#4a514c" : "transparent"
            }
        }
    }
}
