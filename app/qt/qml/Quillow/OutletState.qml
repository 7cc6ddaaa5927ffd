import QtQuick
import Quillow.Host

// One outlet of a screen, as the scene binds to it: the typed outlet object
// the bridge hands out, with defaults while its screen is not on display.
// `alpha` and `constant` replay the animation a change was made in
// (duration, delay and curve), so fades and slides run as the app timed them.
QtObject {
    id: outletState

    required property string screen
    required property string name
    property OutletObject o: null

    // Bindings set `screen` and `name` one after the other while the scene is
    // made: look the outlet up once both hold.
    property bool ready: false
    function resolve() {
        if (ready && name.length > 0) o = Bridge.outlet(screen, name);
    }
    onScreenChanged: resolve()
    onNameChanged: resolve()
    Component.onCompleted: { ready = true; resolve(); follow(true) }

    // A screen that arrives later (or again, as a new instance) is picked up
    // when the window's display changes.
    property Connections displayWatch: Connections {
        target: Bridge
        function onDisplayChanged() { if (!outletState.o) outletState.resolve() }
    }
    property Connections outletWatch: Connections {
        target: outletState.o
        function onChanged() { outletState.follow(false) }
    }
    onOChanged: follow(true)

    readonly property bool exists: o !== null
    readonly property bool hidden: o ? o.hidden : false
    readonly property bool shown: exists && !hidden
    readonly property string text: o ? o.text : ""
    readonly property string title: o ? o.title : ""
    readonly property string placeholder: o ? o.placeholder : ""
    readonly property bool selected: o ? o.selected : false
    readonly property bool enabled: o ? o.enabled : true
    readonly property string image: o ? o.image : ""
    readonly property bool active: o ? o.active : true
    readonly property var rows: o ? o.rows : []
    readonly property RowListModel rowModel: o ? o.rowModel : null
    readonly property int selectedRow: o ? o.selectedRow : 0
    readonly property real fontSize: o ? o.fontSize : 0
    readonly property real offsetY: o ? o.offsetY : 0
    readonly property real modelWidth: o ? o.width : 0
    // A chart's periods: labels, and lows, means and highs with null for a
    // period without values; the values' unit.
    readonly property var labels: o ? o.labels : []
    readonly property var lows: o ? o.lows : []
    readonly property var means: o ? o.means : []
    readonly property var highs: o ? o.highs : []
    readonly property string unit: o ? o.unit : ""
    // Every field by name, for kinds without a property of their own here.
    readonly property var fields: o ? o.fields : ({})

    property real alpha: 1
    property real constant: 0

    property SequentialAnimation alphaAnimation: SequentialAnimation {
        PauseAnimation { id: alphaPause }
        NumberAnimation { id: alphaNumber; target: outletState; property: "alpha" }
    }
    property SequentialAnimation constantAnimation: SequentialAnimation {
        PauseAnimation { id: constantPause }
        NumberAnimation { id: constantNumber; target: outletState; property: "constant" }
    }

    function easing(curve) {
        if (curve === "easeIn") return Easing.InCubic;
        if (curve === "easeOut") return Easing.OutCubic;
        if (curve === "linear") return Easing.Linear;
        return Easing.InOutCubic;
    }

    // The start time of the last animated change replayed, per field: a new
    // animated change is replayed even when it ends where the scene already is
    // (the cursor slides from −10 back to the offset it showed).
    property var replayedStart: ({})

    // `t` is the outlet's timing: {start, delay, duration, curve}, or empty.
    function replay(field, target, from, t, pause, number, animation, immediate) {
        const timed = t.start !== undefined;
        const fresh = timed && from !== target && replayedStart[field] !== t.start;
        if (!fresh && animation.running && number.to === target) return;
        if (!fresh && !animation.running && outletState[field] === target) return;
        if (timed) replayedStart[field] = t.start;
        animation.stop();
        const now = Bridge.now();
        const end = timed ? t.start + t.delay + t.duration : 0;
        if (immediate || !timed || now >= end) {
            outletState[field] = target;
            return;
        }
        // Start where the app's animated change started (the cursor from −10).
        if (fresh) outletState[field] = from;
        pause.duration = Math.max(0, (t.start + t.delay - now) * 1000);
        number.duration = Math.max(1, Math.min(t.duration, end - now) * 1000);
        number.to = target;
        number.easing.type = easing(t.curve);
        animation.start();
    }

    function follow(immediate) {
        if (!o) {
            alphaAnimation.stop();
            constantAnimation.stop();
            alpha = 1;
            constant = 0;
            return;
        }
        const timing = o.timing;
        replay("alpha", o.alpha, o.fromAlpha, timing, alphaPause, alphaNumber, alphaAnimation, immediate);
        replay("constant", o.constant, o.fromConstant, timing, constantPause, constantNumber, constantAnimation, immediate);
    }
}
