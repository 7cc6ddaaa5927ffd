pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The Photos screen: open photos or a folder, watch the rows fill as they
// are read (thumbnail, name, when taken, the reading, where the exposure came
// from, the colour correction or why there is none), sort them, change a
// row's mode, save them to a spot. A click (or Enter) on a row opens the
// photo on the measurement screen; Space chooses it for "Save selected".
Rectangle {
    id: scene
    required property string screenClass
    objectName: "photosScene"
    color: Theme.background

    OutletState { id: titleLabel; screen: scene.screenClass; name: "labelTitle" }
    OutletState { id: close; screen: scene.screenClass; name: "buttonClose" }
    OutletState { id: openFiles; screen: scene.screenClass; name: "buttonOpenFiles" }
    OutletState { id: openFolder; screen: scene.screenClass; name: "buttonOpenFolder" }
    OutletState { id: subfoldersLabel; screen: scene.screenClass; name: "labelSubfolders" }
    OutletState { id: subfolders; screen: scene.screenClass; name: "switchSubfolders" }
    OutletState { id: empty; screen: scene.screenClass; name: "labelEmpty" }
    OutletState { id: table; screen: scene.screenClass; name: "photosTable" }
    OutletState { id: progressView; screen: scene.screenClass; name: "viewProgress" }
    OutletState { id: progressLabel; screen: scene.screenClass; name: "labelProgress" }
    OutletState { id: timeLeft; screen: scene.screenClass; name: "labelTimeLeft" }
    OutletState { id: progressCount; screen: scene.screenClass; name: "progressCount" }
    OutletState { id: cancel; screen: scene.screenClass; name: "buttonCancel" }
    OutletState { id: spotField; screen: scene.screenClass; name: "textFieldSpot" }
    OutletState { id: saveSelected; screen: scene.screenClass; name: "buttonSaveSelected" }
    OutletState { id: saveAll; screen: scene.screenClass; name: "buttonSaveAll" }
    OutletState { id: message; screen: scene.screenClass; name: "labelMessage" }

    readonly property bool inFront: Bridge.screen === scene.screenClass
    readonly property bool wide: width >= 720
    // Text lines stay readable on a wide window: the controls' column is capped.
    readonly property real textWidth: Math.min(width - 32, 760)
    readonly property var counts: progressCount.fields.values || [0, 0]
    readonly property var modeKeys: ["leaf", "window", "paper"]
    readonly property var modeTitles: [L10n.tr("Leaf", "Photos screen - detection mode"),
                                       L10n.tr("Window", "Photos screen - detection mode"),
                                       L10n.tr("Paper", "Photos screen - detection mode")]

    function fileUrl(path: string): string {
        return "file://" + path.split("/").map(encodeURIComponent).join("/")
    }
    function openFilesDialog() { filesDialog.open() }

    Keys.onEscapePressed: Bridge.tap("buttonClose")
    Shortcut {
        sequence: "Ctrl+O"
        enabled: scene.inFront
        onActivated: scene.openFilesDialog()
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        Text {
            id: title
            objectName: "labelTitle"
            anchors { left: parent.left; leftMargin: 20; right: closeButton.left; rightMargin: 8
                      verticalCenter: parent.verticalCenter; verticalCenterOffset: 4 }
            text: "🖼 " + titleLabel.text
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headline - 4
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
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: close.title
            onClicked: Bridge.tap("buttonClose")
            Keys.onReturnPressed: Bridge.tap("buttonClose")
            contentItem: Text {
                text: close.title
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                font.weight: Font.DemiBold
                color: Theme.green
            }
            background: Rectangle {
                radius: 20
                color: closeButton.down ? Theme.greenSoft : "transparent"
                border.width: closeButton.visualFocus ? 3 : 0
                border.color: Theme.accent
            }
        }
    }

    Column {
        id: controls
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 16; topMargin: 0 }
        spacing: 8

        Flow {
            width: parent.width
            spacing: 8
            PillButton {
                id: openFilesButton
                objectName: "buttonOpenFiles"
                focus: true
                implicitHeight: 40
                text: openFiles.title
                Accessible.name: openFiles.title
                Accessible.role: Accessible.Button
                onClicked: filesDialog.open()
            }
            PillButton {
                objectName: "buttonOpenFolder"
                implicitHeight: 40
                outline: true
                text: openFolder.title
                Accessible.name: openFolder.title
                Accessible.role: Accessible.Button
                onClicked: folderDialog.open()
            }
            Switch {
                id: subfolderSwitch
                objectName: "switchSubfolders"
                height: 40
                checked: subfolders.fields.on || false
                text: subfoldersLabel.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small + 1
                Accessible.name: subfoldersLabel.text
                Accessible.role: Accessible.CheckBox
                onToggled: Bridge.tap("switchSubfolders")
            }
        }

        Flow {
            width: parent.width
            spacing: 12
            PhotosSortBar {
                screenClass: scene.screenClass
                labelName: "labelImportMode"
                buttonNames: ["buttonModeLeaf", "buttonModeWindow", "buttonModePaper"]
            }
            PhotosSortBar {
                screenClass: scene.screenClass
                labelName: "labelSort"
                buttonNames: ["buttonSortTime", "buttonSortName", "buttonSortReading"]
            }
        }

        // The progress: the count, the time left once known, and Cancel.
        Row {
            objectName: "viewProgress"
            visible: progressView.shown
            width: parent.width
            spacing: 10
            ProgressBar {
                id: bar
                objectName: "progressBar"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(parent.width * 0.35, 240)
                from: 0
                to: Math.max(1, scene.counts[1] || 0)
                value: scene.counts[0] || 0
                indeterminate: (scene.counts[1] || 0) === 0 && cancel.shown
                Accessible.name: progressLabel.text
                Accessible.role: Accessible.ProgressBar
            }
            Text {
                objectName: "labelProgress"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - bar.width - (cancelButton.visible ? cancelButton.width : 0) - 20
                text: progressLabel.text + (timeLeft.text.length > 0 ? " · " + timeLeft.text : "")
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small + 1
                color: Theme.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Button {
                id: cancelButton
                objectName: "buttonCancel"
                anchors.verticalCenter: parent.verticalCenter
                visible: cancel.shown
                text: cancel.title
                Accessible.name: cancel.title
                Accessible.role: Accessible.Button
                onClicked: Bridge.tap("buttonCancel")
            }
        }
    }

    ListView {
        id: list
        objectName: "photosList"
        anchors { left: parent.left; right: parent.right; top: controls.bottom; topMargin: 8
                  bottom: footer.top; bottomMargin: 8 }
        clip: true
        spacing: 6
        model: table.o ? table.o.tableModel : null
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        activeFocusOnTab: true
        currentIndex: -1
        highlightMoveDuration: 0
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.role: Accessible.Table
        Accessible.name: titleLabel.text
        Keys.onReturnPressed: if (currentIndex >= 0) Bridge.selectRow("photosTable", 0, currentIndex)
        Keys.onEnterPressed: if (currentIndex >= 0) Bridge.selectRow("photosTable", 0, currentIndex)
        Keys.onSpacePressed: if (currentIndex >= 0) Bridge.tap("onToggleRow:" + currentIndex)
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

        delegate: Rectangle {
            id: photoRow
            required property var cell
            required property int rowIndex
            readonly property bool chosen: (photoRow.cell.selected || "") === "1"
            readonly property int lightClass: parseInt(photoRow.cell.lightClass || "0") || 0
            readonly property bool current: ListView.isCurrentItem && list.activeFocus
            objectName: "photoRow_" + rowIndex
            x: 12
            width: list.width - 24
            height: Math.max(76, body.implicitHeight + 16)
            radius: Theme.radius
            color: chosen ? Theme.greenSoft : Theme.surface
            border.width: current ? 3 : 1
            border.color: current ? Theme.accent : Theme.faint
            Accessible.role: Accessible.Row
            Accessible.name: (photoRow.cell.name || "") + ", " + (photoRow.cell.reading || photoRow.cell.reason || "")

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = photoRow.rowIndex
                    Bridge.selectRow("photosTable", 0, photoRow.rowIndex)
                }
            }

            Row {
                id: body
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                spacing: 10
                CheckBox {
                    id: pick
                    anchors.verticalCenter: parent.verticalCenter
                    checked: photoRow.chosen
                    focusPolicy: Qt.NoFocus
                    Accessible.name: L10n.tr("Choose for saving", "Photos screen - check box of a row")
                    Accessible.role: Accessible.CheckBox
                    onClicked: Bridge.tap("onToggleRow:" + photoRow.rowIndex)
                }
                Rectangle {
                    id: thumb
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    radius: 8
                    color: photoRow.lightClass > 0 ? Theme.bandColours[photoRow.lightClass - 1] : Theme.faint
                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        visible: (photoRow.cell.thumbnail || "").length > 0
                        source: visible ? scene.fileUrl(photoRow.cell.thumbnail) : ""
                        sourceSize { width: 112; height: 112 }
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        cache: true
                        Accessible.ignored: true
                    }
                }
                Flow {
                    id: columns
                    anchors.verticalCenter: parent.verticalCenter
                    width: body.width - pick.width - thumb.width - 2 * body.spacing
                    spacing: 4
                    Column {
                        width: scene.wide ? Math.min(columns.width * 0.4, 360) : columns.width
                        spacing: 2
                        Text {
                            width: parent.width
                            text: photoRow.cell.name || ""
                            elide: Text.ElideMiddle
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.body
                            font.weight: Font.DemiBold
                            color: Theme.ink
                        }
                        Text {
                            width: parent.width
                            text: photoRow.cell.taken || ""
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.small
                            color: Theme.muted
                        }
                    }
                    Column {
                        width: scene.wide ? Math.min(columns.width - 2 * columns.spacing - columns.width * 0.4 - modeBox.width, 520)
                                          : columns.width
                        spacing: 2
                        Text {
                            width: parent.width
                            visible: text.length > 0
                            text: photoRow.cell.reading || ""
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.body
                            font.weight: Font.Bold
                            color: Theme.greenDark
                        }
                        Text {
                            width: parent.width
                            visible: text.length > 0
                            text: photoRow.cell.reason || ""
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.small + 1
                            color: Theme.danger
                        }
                        Text {
                            width: parent.width
                            visible: text.length > 0
                            text: [photoRow.cell.exposure || "", photoRow.cell.correction || ""]
                                  .filter(t => t.length > 0).join(" · ")
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.small
                            color: Theme.muted
                        }
                    }
                    ComboBox {
                        id: modeBox
                        objectName: "rowMode_" + photoRow.rowIndex
                        width: 110
                        height: 36
                        visible: (photoRow.cell.reading || "").length > 0
                        model: scene.modeTitles
                        currentIndex: Math.max(0, scene.modeKeys.indexOf(photoRow.cell.mode || "leaf"))
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: L10n.tr("Detection mode", "Photos screen - a row's mode")
                        Accessible.role: Accessible.ComboBox
                        onActivated: (index) => Bridge.tap("onRowMode:" + photoRow.rowIndex + " " + scene.modeKeys[index])
                }
                }
            }
        }
    }

    Text {
        objectName: "labelEmpty"
        visible: empty.shown
        anchors { horizontalCenter: parent.horizontalCenter; top: controls.bottom; topMargin: 60 }
        width: Math.min(scene.width - 64, 560)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: empty.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body + 1
        lineHeight: 1.2
        color: Theme.muted
    }

    Column {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        spacing: 8

        Text {
            objectName: "labelMessage"
            width: scene.textWidth
            visible: message.text.length > 0
            text: message.text
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small + 1
            color: Theme.ink
            Accessible.role: Accessible.StaticText
            Accessible.name: message.text
        }
        Flow {
            width: parent.width
            spacing: 8
            TextField {
                id: spotInput
                objectName: "textFieldSpot"
                width: scene.wide ? 320 : parent.width
                height: 44
                placeholderText: spotField.fields.placeholder || ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                Accessible.name: spotField.fields.placeholder || ""
                Accessible.role: Accessible.EditableText
                onTextEdited: Bridge.type("textFieldSpot", text)
                Keys.onReturnPressed: Bridge.tap("buttonSaveAll")
            }
            PillButton {
                objectName: "buttonSaveSelected"
                implicitHeight: 44
                outline: true
                enabled: saveSelected.enabled
                opacity: enabled ? 1 : 0.45
                text: saveSelected.title
                Accessible.name: saveSelected.title
                Accessible.role: Accessible.Button
                onClicked: Bridge.tap("buttonSaveSelected")
            }
            PillButton {
                objectName: "buttonSaveAll"
                implicitHeight: 44
                enabled: saveAll.enabled
                opacity: enabled ? 1 : 0.45
                text: saveAll.title
                Accessible.name: saveAll.title
                Accessible.role: Accessible.Button
                onClicked: Bridge.tap("buttonSaveAll")
            }
        }
    }

    DialogLoader {
        id: filesDialog
        source: "PhotosFileDialog.qml"
        requiredModules: ["QtQuick.Dialogs", "QtQuick.Dialogs.quickimpl", "Qt.labs.folderlistmodel", "QtQuick.Layouts",
                          "QtQuick.Templates", "QtQuick.Controls.impl"]
        missingModuleText: L10n.tr("Opening a photo needs the Qt module %1, which is not installed.",
                                   "Message when the photo dialog cannot open; %1 is a module name such as Qt.labs.folderlistmodel")
    }
    DialogLoader {
        id: folderDialog
        source: "PhotosFolderDialog.qml"
        requiredModules: ["QtQuick.Dialogs", "QtQuick.Dialogs.quickimpl", "Qt.labs.folderlistmodel", "QtQuick.Layouts",
                          "QtQuick.Templates", "QtQuick.Controls.impl"]
        missingModuleText: L10n.tr("Opening a photo needs the Qt module %1, which is not installed.",
                                   "Message when the photo dialog cannot open; %1 is a module name such as Qt.labs.folderlistmodel")
    }
}
