import QtQuick

// The mark of the control the keyboard is on: a green outline just outside
// its parent, shown only while the parent holds the active focus, so a
// mouse user never sees it.
Rectangle {
    id: ring
    // How far the outline stands off the control's edge.
    property int gap: 3
    // Whether to show: by default while the parent holds the keyboard.
    property bool shown: parent ? parent.activeFocus : false
    anchors { fill: parent; margins: -ring.gap }
    visible: ring.shown
    radius: Theme.radius
    color: "transparent"
    border.width: 2
    border.color: Theme.greenDark
    z: 50
    Accessible.ignored: true
}
