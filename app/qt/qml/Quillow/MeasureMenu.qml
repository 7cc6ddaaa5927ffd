import QtQuick
import QtQuick.Controls
import Quillow.Host

// What a right click or a long press on the picture offers: measuring from a
// photo, and the expert display's three controls. A dropped photo file is
// measured too.
Item {
    id: area
    objectName: "measureMenu"

    function openPhotoDialog() { photoDialog.open() }
    // Ctrl+O from the tab bar: open the photo dialog once the screen is in front.
    function takeOpenPhotoRequest() {
        if (!ShortcutRequests.openPhoto || !area.inFront) return;
        ShortcutRequests.openPhoto = false;
        photoDialog.open();
    }
    Connections {
        target: ShortcutRequests
        function onOpenPhotoChanged() { area.takeOpenPhotoRequest() }
    }
    onInFrontChanged: takeOpenPhotoRequest()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: (mouse) => menu.popup(mouse.x, mouse.y)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        propagateComposedEvents: true
        pressAndHoldInterval: 600
        onPressAndHold: (mouse) => menu.popup(mouse.x, mouse.y)
        onClicked: (mouse) => { mouse.accepted = false }
    }

    // A discreet way in for those who neither right-click nor hold.
    Rectangle {
        id: menuButton
        objectName: "measureMenuButton"
        // Under the light simulator's button, which takes the corner.
        anchors { right: parent.right; top: parent.top; margins: 8; topMargin: 56 }
        width: 28
        height: 28
        radius: 14
        color: "#8015231b"
        MouseArea { anchors.fill: parent; onClicked: menu.popup(parent.x, parent.y + parent.height) }
        activeFocusOnTab: true
        function popUp() { menu.popup(menuButton.x, menuButton.y + menuButton.height) }
        Keys.onSpacePressed: popUp()
        Keys.onReturnPressed: popUp()
        Keys.onEnterPressed: popUp()
        Keys.onMenuPressed: popUp()
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: L10n.tr("More", "Main screen - the small button that opens the picture's menu, for a screen reader")
        Accessible.description: L10n.tr("Open photo, expert display, video quality and white balance",
                                        "Main screen - what the picture's menu holds, for a screen reader")
        Accessible.onPressAction: popUp()
        FocusRing { shown: menuButton.activeFocus; radius: 16 }
        Text { anchors.centerIn: parent; text: "⋯"; color: "#ffffff"; font.pixelSize: Theme.scaled(16); font.bold: true; Accessible.ignored: true }
    }

    Menu {
        id: menu
        objectName: "measureContextMenu"
        MenuItem {
            objectName: "menuOpenPhoto"
            text: L10n.tr("Open photo…", "Main screen menu - Measure the light from a photo file")
            onTriggered: photoDialog.open()
        }
        MenuItem {
            objectName: "menuPhotos"
            text: L10n.tr("Photos…", "Main screen menu - Read many photos at once and save them to spots")
            onTriggered: Bridge.present("PhotosID")
        }
        MenuItem {
            text: L10n.tr("Next photo", "Main screen menu - Measure the folder's next photo")
            enabled: CameraFeed.hasNextPhoto
            onTriggered: CameraFeed.nextPhoto()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "menuExpertDisplay"
            text: L10n.tr("Expert display", "Main screen menu - Switch the calibration display on or off")
            onTriggered: Bridge.tap("onToggle:")
        }
        MenuItem {
            text: L10n.tr("Switch video quality", "Main screen menu - Switch the camera between high and low definition")
            onTriggered: Bridge.tap("onVideo:")
        }
        MenuItem {
            text: L10n.tr("Lock white balance", "Main screen menu - Lock the camera's white balance for calibration")
            onTriggered: Bridge.tap("onCalibrate:")
        }
    }

    DialogLoader {
        id: photoDialog
        source: "PhotoDialog.qml"
        // Qt's file dialog drawn in QML, and what it imports when it opens.
        requiredModules: ["QtQuick.Dialogs", "QtQuick.Dialogs.quickimpl", "Qt.labs.folderlistmodel", "QtQuick.Layouts",
                          "QtQuick.Templates", "QtQuick.Controls.impl"]
        missingModuleText: L10n.tr("Opening a photo needs the Qt module %1, which is not installed.",
                                   "Message when the photo dialog cannot open; %1 is a module name such as Qt.labs.folderlistmodel")
    }

    // Drops and keys reach the measurement screen only while it is in front.
    readonly property bool inFront: Bridge.screen === "ViewController"

    DropArea {
        anchors.fill: parent
        enabled: area.inFront
        onEntered: (drag) => { drag.accepted = drag.hasUrls && CameraFeed.isPhoto(drag.urls[0].toString()) }
        onDropped: (drop) => { if (drop.hasUrls) CameraFeed.openPhoto(drop.urls[0].toString()) }
    }

    Shortcut {
        sequence: "N"
        enabled: area.inFront
        onActivated: CameraFeed.nextPhoto()
    }
}
