import QtQuick
import Quillow.Host

// Shows the scene of one screen, chosen by its class name. Only the scene in
// front takes input: it holds the keyboard focus, and whatever its own
// controls leave (a click on a label, a wheel turn over a gap) stops under it,
// never reaching a scene beneath.
Loader {
    id: host
    required property string hostedClass
    // The class of the first screen of the navigation stack this host shows,
    // which names the stack; empty when the hosted screen is no stack.
    property string rootClass: ""
    // Whether this scene lies over the others beside it (set by the stack
    // or window holding it).
    property bool front: true

    objectName: "scene_" + hostedClass
    // A Loader is a focus scope: the front one holds the focus among its
    // siblings, so a field in a scene beneath loses the keyboard.
    focus: front

    // The scene its screen library registered for the class, made with what
    // it draws: the screen's class and, for a stack, its root screen's.
    function load() {
        const inputs = { screenClass: hostedClass };
        if (rootClass.length > 0) inputs.rootClass = rootClass;
        setSource(Bridge.sceneFor(hostedClass), inputs);
    }
    property bool made: false
    Component.onCompleted: { made = true; load() }
    onHostedClassChanged: if (made) load()

    MouseArea {
        objectName: "sceneBackstop_" + host.hostedClass
        z: -1
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }
}
