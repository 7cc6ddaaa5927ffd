pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The app's window: the screens on display stacked from the root up, the
// alert in front as a modal dialog, and the light simulator on the side.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 560
    visible: true
    title: "Quillow"
    color: Theme.background
    font.family: Theme.fontFamily

    // The scenes lay themselves out for the window's width.
    Binding {
        target: Theme
        property: "windowWidth"
        value: window.width
    }
    // Ctrl+Q quits from anywhere.
    Shortcut {
        objectName: "quitShortcut"
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    // The screens on display from the root up: a present adds a row, a
    // dismissal removes one, and only that scene is made or dropped.
    Repeater {
        model: Bridge.stackModel
        delegate: SceneHost {
            required property string screenClass
            required property int index
            width: window.contentItem.width
            height: window.contentItem.height
            z: index
            hostedClass: screenClass
            // A presented navigation stack is named by its root screen.
            rootClass: Bridge.stackRootAt(index)
            front: index === Bridge.stackModel.count - 1
            // A screen under a presented one takes no keys: Tab never walks
            // into it, nor does a sheet beneath keep the keyboard.
            enabled: front
        }
    }

    PhotosDropArea { anchors.fill: parent; z: 50 }

    // The dialogs and the simulator are made the first time they are needed,
    // not with the window, and kept from then on. They load from their files:
    // an inline component in a bound file cannot be made by a Loader.
    Loader {
        id: alert
        active: Bridge.alertShown || alert.status === Loader.Ready
        source: "AlertDialog.qml"
    }
    Loader {
        id: review
        active: false
        source: "ReviewDialog.qml"
        function open() {
            review.active = true;
            (review.item as ReviewDialog).open();
        }
    }
    Toast { id: toast }
    Loader {
        id: simulator
        active: false
        function open() {
            // Where the window would have put it had it been made with it.
            if (!simulator.active) simulator.setSource("SimulatorDrawer.qml", { parent: window.contentItem });
            simulator.active = true;
            (simulator.item as SimulatorDrawer).open();
        }
    }

    Connections {
        target: Notices
        function onReviewRequested() { review.open() }
        function onToast(text) { toast.show(text) }
    }

    RoundButton {
        id: simulatorButton
        objectName: "simulatorButton"
        visible: CameraFeed.simulated && Bridge.screen === "ViewController"
        z: 100
        anchors { right: parent.right; top: parent.top; margins: 12 }
        width: 40
        height: 40
        text: "💡"
        font.pixelSize: Theme.scaled(18)
        onClicked: simulator.open()
        Accessible.name: L10n.tr("Light simulator", "button that opens the simulated camera's light controls")
        Accessible.role: Accessible.Button
        FocusRing { shown: simulatorButton.visualFocus; radius: 22 }
        background: Rectangle { radius: 20; color: "#e6ffffff"; border.color: Theme.faint }
    }
}
