import QtQuick

// The visible ring around a control that holds the keyboard focus, drawn
// just outside the control's bounds so it never covers its face.
Rectangle {
    id: ring
    // Whether the control has the focus (a control's `visualFocus`, so a
    // mouse click leaves no ring behind, or an item's `activeFocus`).
    property bool shown: false
    property real gap: 3
    anchors.fill: parent
    anchors.margins: -gap
    radius: 8
    color: "transparent"
    border.width: Theme.focusRingWidth
    border.color: Theme.focusRing
    visible: shown
    z: 100
    Accessible.ignored: true
}
