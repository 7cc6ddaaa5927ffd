pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The spots: each with the colour of its last reading's class, that reading,
// when it was taken and the last two weeks as small bars; a click opens the
// spot's page. Below: bring back the spot deleted last, export every spot.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "spotsScene"
    color: Theme.background

    OutletState { id: titleLabel; screen: scene.screenClass; name: "labelTitle" }
    OutletState { id: empty; screen: scene.screenClass; name: "labelEmpty" }
    OutletState { id: table; screen: scene.screenClass; name: "spotsTable" }
    OutletState { id: exportAll; screen: scene.screenClass; name: "buttonExportAll" }
    OutletState { id: undoView; screen: scene.screenClass; name: "viewUndo" }
    OutletState { id: undoLabel; screen: scene.screenClass; name: "labelUndo" }
    OutletState { id: undoButton; screen: scene.screenClass; name: "buttonUndo" }
    OutletState { id: message; screen: scene.screenClass; name: "labelMessage" }
    OutletState { id: close; screen: scene.screenClass; name: "buttonClose" }
    readonly property var spotsModel: table.o ? table.o.tableModel : null
    // The rows and what is below them grow no wider than this: a wide
    // window keeps them in the middle, lines short enough to read.
    readonly property int widest: 668

    // Escape closes the spots as their Close button does.
    Keys.onEscapePressed: (event) => {
        event.accepted = close.shown;
        if (close.shown) Bridge.tap("buttonClose");
    }

    Item {
        id: header
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
        width: Math.min(parent.width, scene.widest + 32)
        height: 72
        Text {
            id: title
            objectName: "labelTitle"
            anchors { left: parent.left; leftMargin: 20; right: closeButton.left; rightMargin: 8
                      verticalCenter: parent.verticalCenter; verticalCenterOffset: 6 }
            text: "📍 " + titleLabel.text
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headline
            font.weight: Font.Bold
            color: Theme.ink
            Accessible.role: Accessible.Heading
            Accessible.name: titleLabel.text
        }
        AbstractButton {
            id: closeButton
            objectName: "buttonClose"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: title.verticalCenter }
            visible: close.shown
            height: 40
            width: closeButton.contentItem.implicitWidth + 24
            onClicked: Bridge.tap("buttonClose")
            Keys.onReturnPressed: Bridge.tap("buttonClose")
            Keys.onEnterPressed: Bridge.tap("buttonClose")
            Accessible.name: close.title
            FocusRing { shown: closeButton.visualFocus; radius: 20 }
            contentItem: Text {
                text: close.title
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                font.weight: Font.DemiBold
                color: Theme.green
            }
            background: Rectangle { radius: 20; color: closeButton.down ? Theme.greenSoft : "transparent" }
        }
    }

    ListView {
        id: list
        objectName: "spotsList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top; bottomMargin: 8 }
        clip: true
        spacing: 10
        topMargin: 4
        model: scene.spotsModel
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}
        // The keyboard starts here: the arrows walk the spots (no row is
        // marked until they do), Enter or Space opens one.
        focus: true
        activeFocusOnTab: true
        keyNavigationEnabled: true
        // Set by the first arrow: until then no row is marked and Enter opens none.
        property bool keyed: false
        Keys.onPressed: (event) => {
            if (!list.keyed && (event.key === Qt.Key_Down || event.key === Qt.Key_Up) && list.count > 0) {
                list.keyed = true;
                list.currentIndex = event.key === Qt.Key_Down ? 0 : list.count - 1;
                event.accepted = true;
            }
        }
        highlightFollowsCurrentItem: false
        Accessible.role: Accessible.List
        Accessible.name: titleLabel.text
        delegate: Item {
            id: slot
            required property var cell
            required property int sectionIndex
            required property int rowIndex
            objectName: "spotSlot_" + slot.rowIndex
            width: list.width
            height: spotRow.height
            Keys.onReturnPressed: if (list.keyed) spotRow.chosen()
            Keys.onEnterPressed: if (list.keyed) spotRow.chosen()
            Keys.onSpacePressed: if (list.keyed) spotRow.chosen()
            // Each spot on its own card.
            SpotRow {
                id: spotRow
                objectName: "spotRow_" + slot.rowIndex
                width: Math.min(slot.width - 32, scene.widest)
                x: (slot.width - width) / 2
                height: Math.max(72, implicitHeight)
                radius: Theme.radius
                last: true
                titleSize: Theme.title - 2
                cell: slot.cell
                onChosen: Bridge.selectRow("spotsTable", slot.sectionIndex, slot.rowIndex)
                FocusRing { shown: slot.activeFocus && list.keyed }
            }
        }
    }

    Column {
        objectName: "labelEmpty"
        visible: empty.shown
        anchors { horizontalCenter: parent.horizontalCenter; top: header.bottom; topMargin: 80 }
        width: Math.min(parent.width - 80, scene.widest)
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "🪴"
            font.pixelSize: Theme.scaled(52)
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: empty.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body + 1
            lineHeight: 1.2
            color: Theme.muted
        }
    }

    Column {
        id: footer
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; margins: 16 }
        width: Math.min(parent.width - 32, scene.widest)
        spacing: 10

        // The spot deleted last, until it is brought back or another goes.
        Rectangle {
            objectName: "viewUndo"
            width: parent.width
            visible: undoView.shown
            height: 52
            radius: Theme.radius
            color: Theme.ink
            Text {
                objectName: "labelUndo"
                anchors { left: parent.left; leftMargin: 16; right: undo.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                text: undoLabel.text
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                color: Theme.background
            }
            AbstractButton {
                id: undo
                objectName: "buttonUndo"
                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                visible: undoButton.shown
                height: 40
                width: undo.contentItem.implicitWidth + 28
                onClicked: Bridge.tap("buttonUndo")
                Keys.onReturnPressed: Bridge.tap("buttonUndo")
                Keys.onEnterPressed: Bridge.tap("buttonUndo")
                Accessible.name: undoButton.title
                Accessible.description: undoLabel.text
                FocusRing { shown: undo.visualFocus; radius: 20; border.color: Theme.accent }
                contentItem: Text {
                    text: undoButton.title
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    font.weight: Font.Bold
                    color: Theme.accentOnInk
                }
                background: Rectangle { radius: 20; color: undo.down ? "#33ffffff" : "transparent" }
            }
        }

        Text {
            objectName: "labelMessage"
            width: parent.width
            visible: message.text.length > 0
            text: message.text
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small + 1
            color: Theme.muted
        }

        PillButton {
            objectName: "buttonPhotos"
            width: parent.width
            outline: true
            text: "🖼  " + L10n.tr("Photos…", "Main screen menu - Read many photos at once and save them to spots")
            Accessible.name: L10n.tr("Photos…", "Main screen menu - Read many photos at once and save them to spots")
            onClicked: Bridge.present("PhotosID")
        }

        PillButton {
            objectName: "buttonExportAll"
            width: parent.width
            visible: exportAll.shown
            enabled: exportAll.enabled
            opacity: enabled ? 1 : 0.45
            outline: true
            text: "⤓  " + exportAll.title
            Accessible.name: exportAll.title
            onClicked: Bridge.tap("buttonExportAll")
        }
    }
}
