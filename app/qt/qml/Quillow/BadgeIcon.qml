pragma ComponentBehavior: Bound

import QtQuick

// The round green sign at the head of a sheet, drawn from shapes so it looks
// the same whatever fonts the system has: "info" (an i) or "message" (a
// speech bubble).
Rectangle {
    id: badge
    property string kind: "info"
    width: 56
    height: 56
    radius: 28
    color: Theme.green
    // A sign beside the sheet's own heading: nothing for a screen reader to say.
    Accessible.ignored: true

    // The i: a dot over a stem.
    Rectangle {
        visible: badge.kind === "info"
        width: 8; height: 8; radius: 4
        x: 24; y: 12
        color: Theme.surface
    }
    Rectangle {
        visible: badge.kind === "info"
        width: 8; height: 22; radius: 3
        x: 24; y: 24
        color: Theme.surface
    }

    // The bubble: a rounded body, a tail at its lower left and three dots.
    Rectangle {
        id: bubble
        visible: badge.kind === "message"
        width: 32; height: 22; radius: 8
        x: 12; y: 14
        color: Theme.surface
        Row {
            anchors.centerIn: parent
            spacing: 4
            Repeater {
                model: 3
                Rectangle { width: 4; height: 4; radius: 2; color: Theme.green }
            }
        }
    }
    Rectangle {
        visible: badge.kind === "message"
        width: 8; height: 8
        x: 16; y: 32
        rotation: 45
        color: Theme.surface
    }
}
