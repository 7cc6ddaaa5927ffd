pragma Singleton
import QtQuick
import Quillow.Host

// Quillow's look: calm greens on a light paper background, clear type; in
// the dark, the same greens lit on a deep green-black.
QtObject {
    // The desktop's appearance, or the one the command line forced.
    readonly property bool dark: Appearance.dark

    readonly property color background: dark ? "#111814" : "#f3f6f1"
    readonly property color surface: dark ? "#1b241e" : "#ffffff"
    readonly property color ink: dark ? "#e3ebe5" : "#1d2b22"
    readonly property color muted: dark ? "#a0b0a5" : "#5f6f64"
    readonly property color faint: dark ? "#2f3b34" : "#dfe7dc"
    readonly property color green: dark ? "#5fbf85" : "#2f7d4f"
    readonly property color greenDark: dark ? "#97d8ae" : "#1f5c39"
    readonly property color greenSoft: dark ? "#22352a" : "#e2efe4"
    // Text and marks on a green fill (buttons, the chosen tile).
    readonly property color textOnGreen: dark ? "#0c1a11" : "#ffffff"
    // The light wash at the top of the welcome and quiz screens.
    readonly property color glow: dark ? "#1f3a2a" : "#cfe6d3"
    readonly property color accent: "#e9b949"
    // The accent as text on an ink fill (the undo bar).
    readonly property color accentOnInk: dark ? "#6b4e00" : "#e9b949"
    readonly property color danger: dark ? "#f08a70" : "#b5533c"
    readonly property color previewShade: "#cc15231b"

    // Every pairing of a text colour with the colour it is drawn on, text
    // first: each must read at a contrast of 4.5:1 or more, light and dark.
    readonly property var textPairs: [
        ["ink", "background"], ["ink", "surface"], ["ink", "greenSoft"],
        ["muted", "background"], ["muted", "surface"],
        ["green", "background"], ["green", "surface"],
        ["greenDark", "background"], ["greenDark", "surface"], ["greenDark", "greenSoft"],
        ["danger", "background"], ["danger", "surface"],
        ["textOnGreen", "green"], ["textOnGreen", "greenDark"],
        ["ink", "glow"], ["greenDark", "glow"],
        ["background", "ink"], ["accentOnInk", "ink"]
    ]

    // The scale's four bands, darkest light first.
    readonly property var bandColours: ["#6d7f86", "#a8c98a", "#5fae6b", "#f0c24f"]

    readonly property string fontFamily: "DejaVu Sans"
    readonly property int radius: 14
    // Outlined buttons and the back button: whole pixels, so every edge and
    // arc of the outline draws alike.
    readonly property int outlineWidth: 2
    // Type sizes follow the desktop's text scale; a high-DPI screen's scale
    // Qt applies to them by itself.
    readonly property real textScale: Appearance.textScale
    function scaled(size) { return Math.round(size * textScale) }
    readonly property int small: scaled(12)
    readonly property int body: scaled(15)
    readonly property int title: scaled(20)
    readonly property int headline: scaled(30)
    // The measured class over the camera in a tall window: never smaller than
    // the screen's own size for short windows (50).
    readonly property int classHeadline: scaled(54)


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
