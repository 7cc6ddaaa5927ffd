pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The sheet that keeps a shown result in a spot: the reading, the spots to
// click (the one measured last first), or a new spot's name and Save. What
// happened shows at the bottom; the sheet closes itself after a save.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "saveReadingScene"
    color: frame.wide ? Theme.faint : Theme.background

    OutletState { id: titleLabel; screen: scene.screenClass; name: "labelTitle" }
    OutletState { id: reading; screen: scene.screenClass; name: "labelReading" }
    OutletState { id: hint; screen: scene.screenClass; name: "labelSpots" }
    OutletState { id: table; screen: scene.screenClass; name: "spotsTable" }
    OutletState { id: nameOutlet; screen: scene.screenClass; name: "nameField" }
    OutletState { id: saveNew; screen: scene.screenClass; name: "buttonSaveNew" }
    OutletState { id: message; screen: scene.screenClass; name: "labelMessage" }
    OutletState { id: cancel; screen: scene.screenClass; name: "buttonCancel" }
    readonly property var spotsModel: table.o ? table.o.tableModel : null

    // Escape leaves the sheet as Cancel does.
    Keys.onEscapePressed: Bridge.tap("buttonCancel")

    function saveNew() {
        if (!saveNew.enabled) return;
        Bridge.type("nameField", nameField.text);
        Bridge.tap("buttonSaveNew");
    }

    SheetFrame {
        id: frame
        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 64
            Text {
                objectName: "labelTitle"
                anchors { left: parent.left; leftMargin: 20; right: cancelButton.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                text: titleLabel.text
                // A long title in some languages gets smaller before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.body
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title + 2
                font.weight: Font.Bold
                color: Theme.ink
            }
            AbstractButton {
                id: cancelButton
                objectName: "buttonCancel"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                visible: cancel.shown
                height: 40
                width: cancelButton.contentItem.implicitWidth + 24
                onClicked: Bridge.tap("buttonCancel")
                Keys.onReturnPressed: Bridge.tap("buttonCancel")
                Keys.onEnterPressed: Bridge.tap("buttonCancel")
                Accessible.name: cancel.title
                FocusRing { shown: cancelButton.visualFocus; radius: 20 }
                contentItem: Text {
                    text: cancel.title
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body + 1
                    color: Theme.green
                }
                background: Rectangle { radius: 20; color: cancelButton.down ? Theme.greenSoft : "transparent" }
            }
        }

        Flickable {
            id: page
            objectName: "saveReadingScroll"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top }
            contentHeight: content.height + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: content
                x: 16
                width: page.width - 32
                spacing: 16

                // The reading being kept, as the measuring screen showed it.
                Rectangle {
                    width: parent.width
                    height: readingText.implicitHeight + 28
                    radius: Theme.radius
                    color: Theme.greenDark
                    Text {
                        id: readingText
                        objectName: "labelReading"
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                        text: "☀️  " + reading.text
                        wrapMode: Text.WordWrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.title + 2
                        font.weight: Font.DemiBold
                        color: "#ffffff"
                        Accessible.name: reading.text
                    }
                }

                Text {
                    objectName: "labelSpots"
                    width: parent.width
                    visible: hint.shown && hint.text.length > 0
                    text: hint.text
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    color: Theme.muted
                }

                SpotsCard {
                    objectName: "spotsTable"
                    visible: scene.spotsModel !== null && scene.spotsModel.count > 0
                    inset: 0
                    Repeater {
                        id: spotRows
                        model: scene.spotsModel
                        delegate: SpotRow {
                            required cell
                            required property int index
                            required property int sectionIndex
                            required property int rowIndex
                            objectName: "saveSpotRow_" + rowIndex
                            width: parent ? parent.width : 0
                            tabStop: true
                            // The repeater's own count: the scene's model is gone
                            // a moment before its rows when the sheet leaves.
                            last: index === spotRows.count - 1
                            onChosen: Bridge.selectRow("spotsTable", sectionIndex, rowIndex)
                        }
                    }
                }

                // A new spot: its name, then Save (or Enter).
                SpotsCard {
                    TextField {
                        id: nameField
                        objectName: "nameField"
                        width: parent.width
                        visible: nameOutlet.shown
                        placeholderText: nameOutlet.fields.placeholder || ""
                        // Typing starts here: a new spot's name is what the sheet asks first.
                        focus: true
                        Accessible.name: L10n.tr("Name of a new spot", "Save to spot - the text field for a new spot's name")
                        Accessible.description: nameField.placeholderText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body + 1
                        background: Rectangle {
                            radius: 10
                            color: Theme.background
                            border.color: nameField.activeFocus ? Theme.green : Theme.faint
                            border.width: nameField.activeFocus ? 2 : 1
                        }
                        // The screen reads the name when Save is tapped: it gets every keystroke.
                        onTextEdited: Bridge.type("nameField", text)
                        onAccepted: scene.saveNew()
                    }
                    PillButton {
                        objectName: "buttonSaveNew"
                        width: parent.width
                        visible: saveNew.shown
                        enabled: saveNew.enabled
                        opacity: enabled ? 1 : 0.5
                        text: saveNew.title
                        onClicked: scene.saveNew()
                    }
                }
            }
        }

        // What happened: a refusal, or where the reading went.
        Rectangle {
            id: footer
            objectName: "messageBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            // The screen ends its confirmation with a check mark.
            readonly property bool confirmed: message.text.indexOf("✓") >= 0
            height: message.text.length > 0 ? messageText.implicitHeight + 24 : 0
            visible: height > 0
            radius: Theme.radius
            color: confirmed ? Theme.green : Theme.surface
            border.color: confirmed ? Theme.green : Theme.danger
            border.width: 1.5
            Text {
                id: messageText
                objectName: "labelMessage"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
                text: message.text
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                font.weight: Font.DemiBold
                color: footer.confirmed ? Theme.textOnGreen : Theme.danger
                Accessible.role: Accessible.AlertMessage
                Accessible.name: message.text
            }
        }
    }
}
