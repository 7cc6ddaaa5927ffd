import QtQuick
import QtQuick.Controls
import Quillow.Host

// One plant: back to the list, its name as the title, a heart for the
// favourite; the picture (pinch, Ctrl+wheel or double-click to zoom, from 1
// to 4 times), its credit, the scientific name, light need and advice, and
// under the page a button back to measuring. The page bounces when pulled.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "plantDetailScene"
    color: Theme.background

    OutletState { id: navItem; screen: scene.screenClass; name: "navItem" }
    OutletState { id: science; screen: scene.screenClass; name: "label_science" }
    OutletState { id: picture; screen: scene.screenClass; name: "image_view" }
    OutletState { id: light; screen: scene.screenClass; name: "label_light" }
    OutletState { id: advice; screen: scene.screenClass; name: "label_text" }
    OutletState { id: fav; screen: scene.screenClass; name: "button_fav" }
    OutletState { id: measure; screen: scene.screenClass; name: "button_measure" }
    OutletState { id: credit; screen: scene.screenClass; name: "button_credit" }
    OutletState { id: scroll; screen: scene.screenClass; name: "scrollview" }

    readonly property real zoom: scroll.fields.zoomScale !== undefined ? scroll.fields.zoomScale : 1
    readonly property real minZoom: scroll.fields.minimumZoomScale !== undefined ? scroll.fields.minimumZoomScale : 1
    readonly property real maxZoom: scroll.fields.maximumZoomScale !== undefined ? scroll.fields.maximumZoomScale : 1
    readonly property var backgroundList: picture.fields.background
    readonly property color pictureColour: backgroundList && backgroundList.length === 4
        ? Qt.rgba(backgroundList[0], backgroundList[1], backgroundList[2], backgroundList[3]) : Theme.greenSoft
    // A photo by its name; without one, the leaf the provider draws on the plant's light colour.
    readonly property string pictureSource: picture.image !== ""
        ? "image://plant/" + encodeURIComponent(picture.image) + "?size=600"
        : "image://plant/?size=600&tint=" + encodeURIComponent(pictureColour.toString())

    // Pushed on a stack, the stack's own back button leads back; shown on its
    // own, the screen closes itself.
    readonly property bool inStack: {
        for (let up = parent; up; up = up.parent) {
            if (String(up.objectName).startsWith("navigationScene_")) return true;
        }
        return false;
    }

    function zoomTo(scale) {
        Bridge.zoom("scrollview", Math.max(minZoom, Math.min(maxZoom, scale)));
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        BackButton {
            id: backButton
            objectName: "detailBackButton"
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            // The stack draws its own back button here.
            opacity: scene.inStack ? 0 : 1
            enabled: !scene.inStack
            text: L10n.tr("Plants")
            onClicked: Bridge.tap("onClose:")
        }
        Text {
            objectName: "detailTitle"
            anchors { left: backButton.right; right: heart.left; verticalCenter: parent.verticalCenter; margins: 4 }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: navItem.title
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body + 3
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        AbstractButton {
            id: heart
            objectName: "favButton"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 44
            height: 44
            visible: fav.shown
            checkable: false
            Accessible.role: Accessible.Button
            Accessible.name: fav.selected ? L10n.tr("Remove from favourites", "heart button on a plant, when it is a favourite")
                                          : L10n.tr("Add to favourites", "heart button on a plant, when it is not a favourite")
            onClicked: Bridge.tap("button_fav")
            Keys.onReturnPressed: Bridge.tap("button_fav")
            Keys.onEnterPressed: Bridge.tap("button_fav")
            FocusRing { shown: heart.visualFocus; radius: width / 2; gap: 0 }
            contentItem: Text {
                Accessible.ignored: true
                text: fav.selected ? "♥" : "♡"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.scaled(30)
                color: fav.selected ? Theme.danger : Theme.muted
            }
            background: Rectangle {
                radius: width / 2
                color: heart.down ? Theme.faint : "transparent"
            }
        }
    }

    Flickable {
        id: page
        objectName: "detailScroll"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top }
        contentHeight: content.height + 32
        clip: true
        // Pulled past either end the page springs back, even when it fits.
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        interactive: scene.zoom <= 1.001
        ScrollIndicator.vertical: ScrollIndicator {}

        // Wide, the page keeps to a readable width in the middle.
        Column {
            id: content
            width: Math.min(page.width - 32, Theme.readableWidth)
            x: Math.round((page.width - width) / 2)
            spacing: 10

            Rectangle {
                id: frame
                objectName: "pictureFrame"
                width: parent.width
                height: Math.round(width * 0.8)
                radius: Theme.radius
                // A photo sits on a soft wash of the plant's light colour; the drawn leaf fills the frame.
                color: picture.image !== "" ? Qt.tint(Theme.surface, Qt.rgba(scene.pictureColour.r, scene.pictureColour.g,
                                                                             scene.pictureColour.b, 0.3))
                                            : scene.pictureColour
                clip: true

                Flickable {
                    id: pan
                    anchors.fill: parent
                    contentWidth: width * scene.zoom
                    contentHeight: height * scene.zoom
                    interactive: scene.zoom > 1.001
                    boundsBehavior: Flickable.StopAtBounds
                    Image {
                        id: photo
                        objectName: "plantPicture"
                        Accessible.role: Accessible.Graphic
                        Accessible.name: navItem.title
                        Accessible.description: science.text
                        width: pan.contentWidth
                        height: pan.contentHeight
                        fillMode: picture.image !== "" ? Image.PreserveAspectFit : Image.PreserveAspectCrop
                        source: scene.pictureSource
                        // The plant provider keeps decoded photos; a second cache would hold them twice.
                        cache: false
                        smooth: true
                        mipmap: true
                        // On the picture itself, so a zoomed (and so pannable) picture still hears it.
                        TapHandler {
                            onDoubleTapped: scene.zoomTo(scene.zoom > 1.001 ? 1 : 2)
                        }
                    }
                }
                PinchHandler {
                    id: pinch
                    target: null
                    property real startZoom: 1
                    onActiveChanged: if (active) startZoom = scene.zoom
                    onActiveScaleChanged: if (active) scene.zoomTo(startZoom * activeScale)
                }
                WheelHandler {
                    acceptedModifiers: Qt.ControlModifier
                    onWheel: (event) => scene.zoomTo(scene.zoom * Math.pow(1.0015, event.angleDelta.y))
                }
            }

            Text {
                id: creditLine
                objectName: "creditLine"
                width: parent.width
                visible: credit.shown
                activeFocusOnTab: true
                Keys.onSpacePressed: Bridge.tap("button_credit")
                Keys.onReturnPressed: Bridge.tap("button_credit")
                Keys.onEnterPressed: Bridge.tap("button_credit")
                Accessible.role: Accessible.Link
                Accessible.name: credit.title
                Accessible.description: L10n.tr("Shows who took the plant pictures", "plant page - the photo's credit line, for a screen reader")
                Accessible.onPressAction: Bridge.tap("button_credit")
                FocusRing { shown: creditLine.activeFocus; radius: 4 }
                text: credit.title
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small
                font.underline: creditArea.containsMouse
                color: Theme.muted
                MouseArea {
                    id: creditArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: Bridge.tap("button_credit")
                }
            }
            Text {
                objectName: "scienceLabel"
                width: parent.width
                wrapMode: Text.WordWrap
                text: science.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                font.italic: true
                color: Theme.muted
            }
            Rectangle {
                width: parent.width
                height: lightText.implicitHeight + 16
                radius: 10
                color: Theme.greenSoft
                Text {
                    id: lightText
                    objectName: "lightLabel"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                    wrapMode: Text.WordWrap
                    text: light.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    font.weight: Font.DemiBold
                    color: Theme.greenDark
                }
            }
            Text {
                objectName: "adviceText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: advice.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                lineHeight: 1.15
                color: Theme.ink
            }
        }
    }

    // The way back to measuring stays in view below the page, however long the advice.
    Rectangle {
        id: footer
        objectName: "measureFooter"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: measure.shown ? measureButton.height + 24 : 0
        visible: measure.shown
        color: Theme.background
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.faint }
        PillButton {
            id: measureButton
            objectName: "measureButton"
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter }
            width: Math.min(parent.width - 32, Theme.readableWidth)
            text: "☀️  " + measure.title
            Accessible.name: measure.title
            onClicked: Bridge.tap("button_measure")
        }
    }
}
