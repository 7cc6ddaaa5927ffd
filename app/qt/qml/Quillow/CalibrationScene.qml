import QtQuick
import QtQuick.Controls
import Quillow.Host

// The calibration sheet: the factor every reading is multiplied by, typed
// after comparing Quillow once with a lux meter. The app checks the number
// on Save and says what it takes when it refuses one.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "calibrationScene"
    color: frame.wide ? Theme.faint : Theme.background

    OutletState { id: explanation; screen: scene.screenClass; name: "labelExplanation" }
    OutletState { id: factor; screen: scene.screenClass; name: "factorField" }
    OutletState { id: message; screen: scene.screenClass; name: "labelMessage" }
    OutletState { id: save; screen: scene.screenClass; name: "buttonSave" }
    OutletState { id: reset; screen: scene.screenClass; name: "buttonReset" }
    OutletState { id: cancel; screen: scene.screenClass; name: "buttonCancel" }

    // Escape leaves the sheet as Cancel does.
    Keys.onEscapePressed: Bridge.tap("buttonCancel")

    SheetFrame {
        id: frame
        Flickable {
            id: flick
            objectName: "calibrationContent"
            anchors.fill: parent
            contentHeight: Math.max(height, content.height + 64)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                x: 32
                // Centred while it fits; from the top, scrolling, once it does not.
                y: Math.max(32, (flick.height - height) / 2)
                width: flick.width - 64
                spacing: 18

                Text {
                    objectName: "calibrationTitle"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: L10n.tr("Calibration", "Calibration sheet - title")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title + 4
                    font.weight: Font.DemiBold
                    color: Theme.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "calibrationExplanation"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: explanation.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body + 1
                    lineHeight: 1.15
                    color: Theme.ink
                }
                Row {
                    spacing: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "×"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.title + 4
                        color: Theme.muted
                        Accessible.ignored: true
                    }
                    TextField {
                        id: field
                        objectName: "factorField"
                        width: 140
                        height: 48
                        enabled: factor.enabled
                        // The sheet opens for typing the factor.
                        focus: true
                        Accessible.name: L10n.tr("Calibration factor", "Calibration sheet - the field of the factor, for a screen reader")
                        Accessible.description: explanation.text
                        placeholderText: factor.fields.placeholder || ""
                        inputMethodHints: factor.fields.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                        // A number pad's keys: digits and one decimal point or comma.
                        validator: RegularExpressionValidator {
                            regularExpression: factor.fields.numeric ? /[0-9]*[.,]?[0-9]*/ : /.*/
                        }
                        horizontalAlignment: TextInput.AlignHCenter
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.title
                        color: Theme.ink
                        background: Rectangle {
                            radius: 10
                            color: Theme.surface
                            border.width: field.activeFocus ? 2 : 1
                            border.color: message.shown ? Theme.danger : field.activeFocus ? Theme.green : Theme.faint
                        }
                        Component.onCompleted: text = factor.text
                        onTextEdited: Bridge.type("factorField", text)
                        // The field shows the app's text however it changed.
                        Connections {
                            target: factor
                            function onTextChanged() { if (field.text !== factor.text) field.text = factor.text }
                        }
                        Keys.onReturnPressed: Bridge.tap("buttonSave")
                        Keys.onEnterPressed: Bridge.tap("buttonSave")
                    }
                }
                Text {
                    objectName: "calibrationMessage"
                    visible: message.shown && message.text.length > 0
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: message.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    font.weight: Font.DemiBold
                    color: Theme.danger
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                PillButton {
                    objectName: "calibrationSave"
                    width: parent.width
                    visible: save.shown
                    enabled: save.enabled
                    text: save.title
                    onClicked: Bridge.tap("buttonSave")
                }
                PillButton {
                    objectName: "calibrationReset"
                    width: parent.width
                    visible: reset.shown
                    outline: true
                    text: reset.title
                    onClicked: Bridge.tap("buttonReset")
                }
                PillButton {
                    objectName: "calibrationCancel"
                    width: parent.width
                    visible: cancel.shown
                    outline: true
                    text: cancel.title
                    onClicked: Bridge.tap("buttonCancel")
                }
            }
        }
    }
}
