import QtQuick
import Quillow.Host

// The expert display over the camera: the calibration text, the average
// colour of the analysed square, and the square itself.
Item {
    id: expert
    required property string screen
    objectName: "expertPanel"

    OutletState { id: cameraName; screen: expert.screen; name: "labelCameraName" }
    OutletState { id: swatch; screen: expert.screen; name: "debugViewColor" }
    OutletState { id: toggle; screen: expert.screen; name: "debugButton" }

    // The expert text is the only one of several lines.
    readonly property bool showing: cameraName.shown && cameraName.text.indexOf("\n") >= 0
    readonly property var background: swatch.fields.background || [0, 0, 0, 0]

    Rectangle {
        objectName: "expertText"
        visible: expert.showing
        opacity: cameraName.alpha
        // Under the photo's name when a photo is measured.
        anchors { left: parent.left; top: parent.top; margins: 8; topMargin: CameraFeed.photoName.length > 0 ? 40 : 8 }
        width: Math.min(parent.width - 16, expertText.implicitWidth + 16)
        height: Math.min(parent.height - 48, expertText.implicitHeight + 12)
        radius: 8
        color: "#b015231b"
        clip: true
        Text {
            id: expertText
            x: 8
            y: 6
            text: cameraName.text
            color: "#e8f3ea"
            font.family: "DejaVu Sans Mono"
            font.pixelSize: Theme.scaled(10)
        }
    }

    Column {
        anchors { right: parent.right; top: parent.top; margins: 8; topMargin: 92 }
        spacing: 6
        visible: expert.showing || swatch.shown
        Rectangle {
            objectName: "debugViewColor"
            visible: swatch.shown
            width: 44
            height: 44
            radius: 6
            border.color: "#ffffff"
            border.width: 1
            color: Qt.rgba(expert.background[0], expert.background[1], expert.background[2], expert.background[3])
        }
        Image {
            objectName: "analysedSquare"
            visible: expert.showing
            width: 44
            height: 44
            fillMode: Image.PreserveAspectCrop
            cache: false
            source: CameraFeed.serial > 0 ? "image://camera/square/" + CameraFeed.serial : ""
        }
    }

    Rectangle {
        id: debugButton
        objectName: "debugButton"
        visible: toggle.shown
        opacity: toggle.alpha
        anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
        width: toggleText.implicitWidth + 16
        height: 24
        radius: 12
        color: "#8015231b"
        border.color: "#cfe0d3"
        Text {
            id: toggleText
            anchors.centerIn: parent
            text: L10n.tr("Expert", "Main screen - Small button that switches the calibration display on and off")
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small
        }
        MouseArea { anchors.fill: parent; onClicked: Bridge.tap("debugButton") }
        activeFocusOnTab: true
        Keys.onSpacePressed: Bridge.tap("debugButton")
        Keys.onReturnPressed: Bridge.tap("debugButton")
        Keys.onEnterPressed: Bridge.tap("debugButton")
        Accessible.role: Accessible.Button
        Accessible.name: toggleText.text
        Accessible.description: L10n.tr("Shows or hides the calibration display", "Main screen - the Expert button, for a screen reader")
        Accessible.onPressAction: Bridge.tap("debugButton")
        FocusRing { shown: debugButton.activeFocus; radius: 14 }
    }
}
