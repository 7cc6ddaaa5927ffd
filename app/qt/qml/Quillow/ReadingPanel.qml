import QtQuick
import Quillow.Host

// The camera's picture with the aiming frame, and the reading over it: the
// class in large type and the value below.
Item {
    id: panel
    required property string screen
    objectName: "camView"

    OutletState { id: cam; screen: panel.screen; name: "camView" }
    OutletState { id: noCam; screen: panel.screen; name: "noCam" }
    OutletState { id: target; screen: panel.screen; name: "debugTarget" }
    OutletState { id: cameraName; screen: panel.screen; name: "labelCameraName" }
    OutletState { id: intensity; screen: panel.screen; name: "labelIntensity" }
    OutletState { id: lux; screen: panel.screen; name: "labelLux" }
    OutletState { id: luxOffset; screen: panel.screen; name: "con_luxDisplay_val" }
    OutletState { id: paperHint; screen: panel.screen; name: "label_paper" }
    OutletState { id: windowHint; screen: panel.screen; name: "label_window" }

    visible: cam.exists ? !cam.hidden : true
    opacity: cam.alpha
    clip: true

    Rectangle { anchors.fill: parent; color: "#243229" }
    Image {
        id: preview
        objectName: "cameraPreview"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        cache: false
        asynchronous: false
        source: CameraFeed.serial > 0 ? "image://camera/" + CameraFeed.serial : ""
        visible: !noCam.shown
    }
    // A soft shade at the bottom so the reading stays legible on any picture.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.55
        gradient: Gradient {
            GradientStop { position: 0; color: "#0015231b" }
            GradientStop { position: 1; color: "#c015231b" }
        }
    }

    Rectangle {
        objectName: "debugTarget"
        visible: target.shown
        opacity: target.alpha
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -panel.height * 0.08
        width: Math.min(panel.width, panel.height) * 0.34
        height: width
        radius: 12
        color: "transparent"
        border.color: "#ffffff"
        border.width: 2
        Rectangle { anchors.centerIn: parent; width: 14; height: 2; color: "#ffffff" }
        Rectangle { anchors.centerIn: parent; width: 2; height: 14; color: "#ffffff" }
    }

    Rectangle {
        objectName: "labelCameraName"
        // The expert display's text of several lines has a panel of its own.
        visible: cameraName.shown && cameraName.text.trim().length > 0 && cameraName.text.indexOf("\n") < 0
        anchors { left: parent.left; top: parent.top; margins: 12 }
        radius: 10
        height: 22
        width: cameraNameText.implicitWidth + 16
        color: "#8015231b"
        Text {
            id: cameraNameText
            anchors.centerIn: parent
            text: cameraName.text
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small
        }
    }

    Column {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20; bottomMargin: 14 }
        spacing: 2
        Text {
            objectName: "label_paper"
            width: parent.width
            visible: paperHint.shown
            opacity: paperHint.alpha
            wrapMode: Text.WordWrap
            text: paperHint.text.length > 0 ? paperHint.text
                : L10n.tr("Lay a sheet of white paper where the plant stands and aim at it.")
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
        }
        Text {
            objectName: "label_window"
            width: parent.width
            visible: windowHint.shown
            opacity: windowHint.alpha
            wrapMode: Text.WordWrap
            text: windowHint.text.length > 0 ? windowHint.text
                : L10n.tr("Stand by the plant and aim the camera straight at the window.")
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
        }
        Text {
            id: heading
            objectName: "labelIntensity"
            // The screen's rule sizes the class for short windows (50 points
            // at 700 and below, less under 600); taller windows get at least
            // as much. A long word shrinks to the width rather than clip; a
            // sentence still too long at the smallest size (why a photo gives
            // no reading) wraps, so its end is read too.
            readonly property real wanted: intensity.fontSize > 0 ? intensity.fontSize : Theme.classHeadline
            readonly property real fitting: headingMetrics.advanceWidth > width
                ? Math.floor(wanted * (width - 2) / headingMetrics.advanceWidth) : wanted
            width: parent.width
            visible: intensity.shown
            opacity: intensity.alpha
            text: intensity.text
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            elide: Text.ElideRight
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(12, Math.min(wanted, fitting))
            font.weight: Font.Bold
            TextMetrics {
                id: headingMetrics
                font.family: Theme.fontFamily
                font.pixelSize: heading.wanted
                font.weight: Font.Bold
                text: heading.text
            }
        }
        Item { width: 1; height: Math.max(0, luxOffset.constant / 8) }
        Text {
            objectName: "labelLux"
            width: parent.width
            visible: lux.shown
            opacity: lux.alpha
            // Hidden, the value would still change with every frame and make
            // the window draw again for nothing.
            text: lux.shown ? lux.text : ""
            elide: Text.ElideRight
            color: "#e8f3ea"
            font.family: Theme.fontFamily
            font.pixelSize: lux.fontSize > 0 ? lux.fontSize : Theme.title
        }
    }

    MeasureMenu {
        anchors.fill: parent
    }

    ExpertPanel {
        anchors.fill: parent
        screen: panel.screen
    }

    PhotoBar {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
    }

    Rectangle {
        objectName: "noCam"
        anchors.fill: parent
        visible: noCam.shown
        opacity: noCam.alpha
        color: "#2b3a31"
        Column {
            anchors.centerIn: parent
            width: parent.width - 64
            spacing: 10
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "📷"; font.pixelSize: Theme.scaled(44) }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: L10n.tr("The camera is not available.")
                color: "#ffffff"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: L10n.tr("Quillow measures light with the camera. Connect one, or allow Quillow to use it.")
                color: "#cfe0d3"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small + 1
            }
        }
    }
}
