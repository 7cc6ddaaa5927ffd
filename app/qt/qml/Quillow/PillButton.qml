import QtQuick
import QtQuick.Controls

// A rounded button in the app's greens; `outline` for the quieter variant.
Button {
    id: pill
    property bool outline: false
    property color tint: Theme.green
    // White on the greens; a light tint (the accent) wants dark text.
    property color textColor: outline ? tint : Theme.textOnGreen

    implicitHeight: 48
    implicitWidth: Math.max(140, contentItem.implicitWidth + 48)
    font.family: Theme.fontFamily
    font.pixelSize: Theme.body + 1
    font.weight: Font.DemiBold

    // Where the face sits against the window's pixel grid, kept up to date as
    // the button or anything above it moves.
    property real faceX: 0
    property real faceY: 0
    function snapFace() {
        if (!pill.Window.window || !pill.visible) return;
        const ratio = pill.Screen.devicePixelRatio > 0 ? pill.Screen.devicePixelRatio : 1;
        const at = pill.mapToItem(null, 0, 0);
        faceX = Math.round(at.x * ratio) / ratio - at.x;
        faceY = Math.round(at.y * ratio) / ratio - at.y;
    }
    Connections {
        target: pill.Window.window
        function onAfterAnimating() { pill.snapFace() }
    }

    Accessible.role: Accessible.Button
    Accessible.name: pill.text
    FocusRing { shown: pill.visualFocus; radius: height / 2 }
    // Enter on the focused button, as Space already does.
    Keys.onReturnPressed: if (pill.enabled) pill.clicked()
    Keys.onEnterPressed: if (pill.enabled) pill.clicked()

    contentItem: Text {
        Accessible.ignored: true
        text: pill.text
        font: pill.font
        color: pill.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    // The face lies on whole pixels with a whole-pixel border: a border across
    // a pixel edge draws its straight runs wide and soft and its arcs thin.
    background: Item {
        implicitHeight: 48
        Rectangle {
            objectName: "pillFace"
            x: pill.faceX
            y: pill.faceY
            width: Math.round(parent.width)
            height: Math.round(parent.height)
            radius: height / 2
            color: pill.outline ? (pill.down ? Theme.greenSoft : "transparent")
                                : (pill.down ? Qt.darker(pill.tint, 1.2) : pill.tint)
            border.width: pill.outline ? Theme.outlineWidth : 0
            border.color: pill.tint
        }
    }
}
