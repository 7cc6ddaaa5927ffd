import QtQuick
import Quillow.Host

// Shows the scene of one screen, chosen by its class name. Only the scene in
// front takes input: it holds the keyboard focus, and whatever its own
// controls leave (a click on a label, a wheel turn over a gap) stops under it,
// never reaching a scene beneath.
Loader {
    id: host
    property string hostedClass
    // Where the screen stands among those on display (-1: inside a stack or
    // tab): a presented navigation stack is named by its root screen there.
    property int chainIndex: -1
    // Whether this scene lies over the others beside it (set by the stack
    // or window holding it).
    property bool front: true

    objectName: "scene_" + hostedClass
    // The scene its screen library registered for the class.
    source: Bridge.sceneFor(hostedClass)
    // A Loader is a focus scope: the front one holds the focus among its
    // siblings, so a field in a scene beneath loses the keyboard.
    focus: front
    onLoaded: {
        item.screenClass = hostedClass;
        if (item.rootClass !== undefined && chainIndex >= 0) item.rootClass = Bridge.stackRootAt(chainIndex);
    }

    MouseArea {
        objectName: "sceneBackstop_" + host.hostedClass
        z: -1
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }
}
