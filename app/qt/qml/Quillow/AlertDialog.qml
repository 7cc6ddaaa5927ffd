pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The alert in front of the app, as a modal dialog with its actions.
Popup {
    id: dialog
    objectName: "alertDialog"
    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(320, parent ? parent.width - 48 : 320)
    padding: 0
    visible: Bridge.alertShown
    // The keyboard is in the alert while it shows: the arrows or Tab walk
    // its actions, Enter or Space runs one, Escape runs its cancel action.
    focus: true
    // An action sheet has neither title nor message: no empty band above its
    // actions then.
    readonly property bool hasHeader: Bridge.alertTitle.length > 0 || Bridge.alertMessage.length > 0

    background: Rectangle { radius: Theme.radius; color: Theme.surface }
    Overlay.modal: Rectangle { color: "#66000000" }

    // The alert's cancel action, or "" when it has none.
    function cancelTitle() {
        const actions = Bridge.alertActions;
        for (let i = 0; i < actions.length; ++i) {
            if (actions[i].style === "cancel") return actions[i].title;
        }
        return "";
    }

    // The popup's one child, as wide as the popup; the popup takes its height.
    Column {
        width: dialog.availableWidth
        Accessible.role: Accessible.AlertMessage
        Accessible.name: Bridge.alertTitle
        Accessible.description: Bridge.alertMessage
        Keys.onEscapePressed: {
            const title = dialog.cancelTitle();
            if (title.length > 0) Bridge.tap(title);
        }
        Column {
            objectName: "alertHeader"
            visible: dialog.hasHeader
            width: parent.width
            padding: 20
            spacing: 8
            Text {
                objectName: "alertTitle"
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Bridge.alertTitle
                visible: text.length > 0
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 2
                font.weight: Font.DemiBold
                color: Theme.ink
            }
            Text {
                objectName: "alertMessage"
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Bridge.alertMessage
                visible: text.length > 0
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body - 1
                color: Theme.muted
            }
        }
        Repeater {
            model: Bridge.alertActions
            delegate: AbstractButton {
                id: action
                required property var modelData
                required property int index
                objectName: "alertAction" + index
                width: dialog.width
                height: 48
                // The first action holds the keyboard as the alert opens.
                focus: action.index === 0
                onClicked: Bridge.tap(modelData.title)
                Keys.onReturnPressed: Bridge.tap(modelData.title)
                Keys.onEnterPressed: Bridge.tap(modelData.title)
                Keys.onUpPressed: action.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                Keys.onDownPressed: action.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Accessible.name: modelData.title
                FocusRing { shown: action.visualFocus; gap: -2; radius: 6 }
                background: Rectangle {
                    color: action.down ? Theme.greenSoft : "transparent"
                    radius: dialog.hasHeader ? 0 : Theme.radius
                    Rectangle { visible: dialog.hasHeader || action.index > 0; width: parent.width; height: 1; color: Theme.faint }
                }
                contentItem: Text {
                    text: action.modelData.title
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body + 1
                    font.weight: action.modelData.style === "cancel" ? Font.DemiBold : Font.Normal
                    color: action.modelData.style === "destructive" ? Theme.danger : Theme.green
                }
            }
        }
    }
}
