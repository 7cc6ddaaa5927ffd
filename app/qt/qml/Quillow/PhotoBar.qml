import QtQuick
import Quillow.Host

// The photo being measured, said discreetly at the top of the picture: its
// file name and where its exposure came from, with the next photo of a folder.
Rectangle {
    id: bar
    objectName: "photoBar"
    visible: CameraFeed.photoName.length > 0
    height: 24
    width: Math.min(parent ? parent.width - 16 : 300, row.implicitWidth + 16)
    radius: 12
    color: "#8015231b"

    readonly property string source: CameraFeed.photoLoading
        ? L10n.tr("reading the photo…", "Main screen - Photo being read. Context: measuring from a photo file")
        : CameraFeed.photoError.length > 0
            ? L10n.tr("cannot be read", "Main screen - The photo file could not be read. Context: measuring from a photo file")
            : CameraFeed.exposureSource === "brightness"
                ? L10n.tr("exposure: brightness value", "Main screen - The photo's exposure comes from its EXIF brightness value")
                : CameraFeed.exposureSource === "apex"
                    ? L10n.tr("exposure: time, aperture and ISO", "Main screen - The photo's exposure is worked out from exposure time, f-number and ISO")
                    : CameraFeed.exposureSource === "impossible"
                        ? L10n.tr("exposure data cannot be right", "Main screen - The photo's exposure values are impossible (ISO 0, say), so there is no reading")
                        : L10n.tr("no exposure data", "Main screen - The photo has no exposure data, so there is no reading")

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Text {
            objectName: "photoName"
            width: Math.min(implicitWidth, bar.parent ? bar.parent.width * 0.4 : 140)
            elide: Text.ElideMiddle
            text: CameraFeed.photoName
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small - 1
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "photoExposureSource"
            text: bar.source
            color: "#cfe0d3"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small - 1
        }
        Text {
            id: nextPhoto
            objectName: "nextPhoto"
            visible: CameraFeed.hasNextPhoto
            activeFocusOnTab: true
            Keys.onSpacePressed: CameraFeed.nextPhoto()
            Keys.onReturnPressed: CameraFeed.nextPhoto()
            Keys.onEnterPressed: CameraFeed.nextPhoto()
            Accessible.role: Accessible.Button
            Accessible.name: L10n.tr("Next photo", "Main screen menu - Measure the folder's next photo")
            Accessible.onPressAction: CameraFeed.nextPhoto()
            FocusRing { shown: nextPhoto.activeFocus; radius: 4 }
            text: L10n.tr("Next ›", "Main screen - Button: measure the folder's next photo")
            color: Theme.accent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small - 1
            font.weight: Font.Bold
            MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: CameraFeed.nextPhoto() }
        }
    }
}
