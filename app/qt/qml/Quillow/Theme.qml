pragma Singleton
import QtQuick

// Quillow's look: calm greens on a light paper background, clear type.
QtObject {
    readonly property color background: "#f3f6f1"
    readonly property color surface: "#ffffff"
    readonly property color ink: "#1d2b22"
    readonly property color muted: "#5f6f64"
    readonly property color faint: "#dfe7dc"
    readonly property color green: "#2f7d4f"
    readonly property color greenDark: "#1f5c39"
    readonly property color greenSoft: "#e2efe4"
    readonly property color accent: "#e9b949"
    readonly property color danger: "#b5533c"
    readonly property color previewShade: "#cc15231b"

    // The scale's four bands, darkest light first.
    readonly property var bandColours: ["#6d7f86", "#a8c98a", "#5fae6b", "#f0c24f"]

    readonly property string fontFamily: "DejaVu Sans"
    readonly property int radius: 14
    // Outlined buttons and the back button: whole pixels, so every edge and
    // arc of the outline draws alike.
    readonly property int outlineWidth: 2
    readonly property int small: 12
    readonly property int body: 15
    readonly property int title: 20
    readonly property int headline: 30
    // The measured class over the camera in a tall window: never smaller than
    // the screen's own size for short windows (50).
    readonly property int classHeadline: 54

    // The width of the window the scenes are in, kept up to date by the
    // window itself. Past `wideBreakpoint` points the scenes stop being a
    // phone screen and use the room beside (`wide`).
    property real windowWidth: 390
    readonly property int wideBreakpoint: 600
    readonly property bool wide: windowWidth > wideBreakpoint
    // The longest comfortable line of body text (about 80 characters) and
    // the width of a list beside its page in a wide window.
    readonly property int readableWidth: 640
    readonly property int sideListWidth: 400
    // The keyboard focus ring around whichever control holds the focus.
    readonly property color focusRing: "#1f6fd1"
    readonly property int focusRingWidth: 2
}
