pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The measurement screen: the camera and the reading on top, the scale under
// it, then either the plant wheel with Evaluate (measuring) or the result with
// Retry. Mode cards, the mode banner and the feedback banner lie over it.
// In a wide window the camera takes the left side, full height, and the rest
// stands beside it in a column no wider than a comfortable line.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "measureScene"
    color: Theme.background
    readonly property bool wide: Theme.wide

    OutletState { id: evaluate; screen: scene.screenClass; name: "m_buttonBigEval" }
    OutletState { id: tuto; screen: scene.screenClass; name: "tutoLabel" }
    OutletState { id: picker; screen: scene.screenClass; name: "picker" }
    OutletState { id: verylow; screen: scene.screenClass; name: "result_very_low" }
    OutletState { id: scaleOutlet; screen: scene.screenClass; name: "m_storyBar" }

    ReadingPanel {
        id: reading
        screen: scene.screenClass
        anchors { left: parent.left; top: parent.top }
        width: scene.wide ? Math.max(scene.width - Theme.readableWidth, Math.round(scene.width * 0.55)) : scene.width
        height: scene.wide ? scene.height : Math.round(scene.height * 0.44)
    }

    // Where everything but the camera goes: under it, or beside it when wide.
    Item {
        id: side
        objectName: "measureSide"
        x: scene.wide ? reading.width : 0
        y: scene.wide ? 0 : reading.height
        width: scene.width - x
        height: scene.height - y
    }

    PaperBanner {
        screen: scene.screenClass
        anchors { horizontalCenter: reading.horizontalCenter; top: parent.top; topMargin: 16 }
    }

    // The spots journal, one click away while measuring: beside the menu button.
    AbstractButton {
        id: spotsButton
        objectName: "spotsButton"
        anchors { right: reading.right; rightMargin: 44; top: reading.top; topMargin: 56 }
        height: 28
        width: spotsButton.contentItem.implicitWidth + 22
        onClicked: Bridge.tap("onSpots:")
        Accessible.role: Accessible.Button
        Accessible.name: L10n.tr("Spots", "Spots list - title")
        Accessible.description: L10n.tr("Opens the spots and their saved readings", "measurement screen, the spots button for a screen reader")
        FocusRing { shown: spotsButton.visualFocus; radius: 16 }
        contentItem: Text {
            text: "📍 " + L10n.tr("Spots", "Spots list - title")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small + 1
            font.weight: Font.DemiBold
        }
        background: Rectangle { radius: 14; color: spotsButton.down ? "#cc15231b" : "#8015231b" }
    }

    ScaleBar {
        id: scaleBar
        screen: scene.screenClass
        anchors { left: side.left; right: side.right; top: side.top; topMargin: scene.wide ? 24 : 12 }
        height: implicitHeight
    }

    // Measuring: the instruction, the plant wheel and Evaluate. The scale is
    // empty while measuring, so this part starts right under the camera.
    Item {
        id: measuring
        anchors { left: side.left; right: side.right; top: side.top; bottom: side.bottom
                  topMargin: (scaleOutlet.shown ? scaleBar.height + 12 : 16) + (scene.wide ? 12 : 0) }

        Text {
            id: tutoText
            objectName: "tutoLabel"
            anchors { left: parent.left; right: parent.right; leftMargin: 28; rightMargin: 28 }
            // Midway between the camera and the wheel.
            y: Math.max(0, (wheelFrame.y - 10 - height) / 2)
            visible: tuto.shown
            opacity: tuto.alpha
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: tuto.text.length > 0 ? tuto.text
                : L10n.tr("Hold the phone where your plant stands, aim at a leaf, choose the plant and tap Evaluate.")
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body - 1
        }

        Rectangle {
            id: wheelFrame
            objectName: "pickerFrame"
            visible: picker.shown
            opacity: picker.alpha
            // Right above Evaluate and never over the instruction: a short
            // window gets a shorter wheel.
            readonly property real roomTop: tutoText.visible ? tutoText.height + 10 : 0
            readonly property real roomBottom: evalButton.y - 12
            anchors { left: parent.left; right: parent.right; leftMargin: 28; rightMargin: 28 }
            height: Math.max(0, Math.min(132, roomBottom - roomTop))
            y: roomBottom - height
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.faint
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 16
                height: wheel.height / wheel.visibleItemCount
                radius: 10
                color: Theme.greenSoft
            }
            Tumbler {
                id: wheel
                objectName: "picker"
                anchors.fill: parent
                visibleItemCount: 3
                wrap: false
                model: picker.rows
                Accessible.role: Accessible.List
                Accessible.name: L10n.tr("Plant", "measurement screen, the plant wheel's name for a screen reader")
                Accessible.description: wheel.currentItem ? (wheel.currentItem as Text).text : ""
                FocusRing { shown: wheel.activeFocus; radius: Theme.radius; gap: 2 }
                delegate: Text {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "pickerRow_" + index
                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.text
                    Accessible.selected: row.index === picker.selectedRow
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2 + 0.3)
                    color: Math.abs(Tumbler.displacement) < 0.5 ? Theme.greenDark : Theme.ink
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body + 1
                    font.weight: Math.abs(Tumbler.displacement) < 0.5 ? Font.DemiBold : Font.Normal
                    // A click on a row chooses it (a drag still turns the wheel).
                    TapHandler {
                        onTapped: {
                            wheel.forceActiveFocus();
                            wheel.choose(row.index);
                        }
                    }
                }
                // The program's choice moves the wheel; the user's choice is told to the screen.
                function syncFromModel() {
                    if (!moving && currentIndex !== picker.selectedRow && picker.selectedRow < count)
                        positionViewAtIndex(picker.selectedRow, Tumbler.Center);
                    if (!moving && currentIndex !== picker.selectedRow && picker.selectedRow < count)
                        currentIndex = picker.selectedRow;
                }
                Connections {
                    target: picker
                    function onSelectedRowChanged() { wheel.syncFromModel() }
                    function onRowsChanged() { Qt.callLater(wheel.syncFromModel) }
                }
                Component.onCompleted: Qt.callLater(syncFromModel)
                // A row chosen by a click, a wheel notch or a key: the screen
                // hears it at once and the wheel follows the screen.
                function choose(row) {
                    const target = Math.max(0, Math.min(count - 1, row));
                    if (target !== picker.selectedRow) Bridge.select("picker", target);
                }
                function step(rows) { choose(picker.selectedRow + rows) }
                activeFocusOnTab: true
                Keys.onUpPressed: step(-1)
                Keys.onDownPressed: step(1)
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_PageUp) step(-5);
                    else if (event.key === Qt.Key_PageDown) step(5);
                    else if (event.key === Qt.Key_Home) choose(0);
                    else if (event.key === Qt.Key_End) choose(count - 1);
                    else return;
                    event.accepted = true;
                }
                onMovingChanged: {
                    if (!moving && currentIndex >= 0 && currentIndex !== picker.selectedRow)
                        Bridge.select("picker", currentIndex);
                }
            }
            // One notch of a mouse wheel is one row; a touchpad's small steps
            // add up to rows. Clicks pass through to the rows.
            MouseArea {
                objectName: "pickerWheelArea"
                anchors.fill: wheel
                acceptedButtons: Qt.NoButton
                property real pending: 0
                onWheel: (event) => {
                    pending += event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
                    const rows = pending > 0 ? Math.floor(pending / 120) : Math.ceil(pending / 120);
                    if (rows === 0) return;
                    pending -= rows * 120;
                    wheel.forceActiveFocus();
                    wheel.step(-rows);
                }
            }
        }

        PillButton {
            id: evalButton
            objectName: "m_buttonBigEval"
            visible: evaluate.shown
            opacity: evaluate.alpha
            enabled: evaluate.enabled
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 18 }
            width: Math.min(parent.width - 56, 300)
            text: evaluate.title.length > 0 ? evaluate.title : L10n.tr("Evaluate")
            onClicked: Bridge.tap("m_buttonBigEval")
        }
    }

    ResultPanel {
        screen: scene.screenClass
        anchors { left: side.left; right: side.right; top: scaleBar.bottom; bottom: side.bottom }
    }

    // Mode cards over the lower part of the screen (a card too tall for it
    // grows upwards over the camera).
    Item {
        anchors { left: side.left; right: side.right; top: side.top; bottom: side.bottom; margins: 12 }
        ModePanel {
            anchors { left: parent.left; right: parent.right }
            screen: scene.screenClass
            outletName: "view_leafMode"
            kind: "leaf"
            okAction: "onLeafModeOk:"
            heading: L10n.tr("Leaf mode")
            body: L10n.tr("Aim at a leaf of your plant, in its usual spot and at the time of day it gets its light. "
                       + "Quillow reads the light the leaf receives.")
        }
        ModePanel {
            anchors { left: parent.left; right: parent.right }
            screen: scene.screenClass
            outletName: "view_windowMode"
            kind: "window"
            okAction: "onWindowModeOk:"
            heading: L10n.tr("Window mode")
            body: L10n.tr("Stand where the plant stands and aim straight at the window. "
                       + "The reading follows the light live.")
        }
        ModePanel {
            anchors { left: parent.left; right: parent.right }
            screen: scene.screenClass
            outletName: "view_paperMode"
            kind: "paper"
            okAction: "onPaperModeOk:"
            heading: L10n.tr("Paper mode")
            body: L10n.tr("Lay a sheet of white paper where the plant stands and aim at it. "
                       + "The most precise way, and the one for coloured grow lights.")
        }
    }

    FeedbackBanner {
        screen: scene.screenClass
        anchors.fill: parent
    }
}
