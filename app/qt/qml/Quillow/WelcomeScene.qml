import QtQuick
import Quillow.Host

// First start: a few words about the app and the button that asks for the camera.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "welcomeScene"
    color: frame.wide ? Theme.faint : Theme.background

    OutletState { id: welcome; screen: scene.screenClass; name: "welcomeLabel" }

    SheetFrame {
        id: frame
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: parent.height * 0.46
            // The card's rounded top in a wide window.
            radius: frame.wide ? Theme.radius + 6 : 0
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.glow }
                GradientStop { position: 1; color: Theme.background }
            }
            Text {
                anchors.centerIn: parent
                text: "🪴"
                font.pixelSize: Theme.scaled(120)
                Accessible.ignored: true
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 32; bottomMargin: 48 }
            spacing: 16
            Text {
                text: "Quillow"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headline + 4
                font.weight: Font.Bold
                color: Theme.greenDark
            }
            Text {
                objectName: "welcomeLabel"
                width: parent.width
                visible: welcome.exists ? !welcome.hidden : true
                opacity: welcome.alpha
                wrapMode: Text.WordWrap
                text: welcome.text.length > 0 ? welcome.text
                    : L10n.tr("Find out how much light your houseplants really get. Point the camera at a leaf, "
                           + "and Quillow tells you whether the spot suits your plant.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 2
                lineHeight: 1.2
                color: Theme.ink
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: L10n.tr("Quillow needs your camera to measure the light. Pictures never leave your device.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small + 1
                color: Theme.muted
            }
            Item { width: 1; height: 8 }
            PillButton {
                objectName: "welcomeStart"
                width: parent.width
                // Enter or Space starts at once.
                focus: true
                text: L10n.tr("Start")
                onClicked: Bridge.tap("onButton:")
            }
        }
    }
}
