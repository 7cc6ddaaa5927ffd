pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// A spot's page, one scrolling column: its name and readings count, the
// latest and median reading, the chart by day or by week, what the light
// means for plants (PPFD, daily light integral, the light source and hours
// behind them), the plants that suit it, its readings (click one to select
// it, then delete it), and renaming, export and deletion. What the screen
// reports shows at the bottom.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "spotDetailScene"
    color: Theme.background

    OutletState { id: nameLabel; screen: scene.screenClass; name: "labelName" }
    OutletState { id: count; screen: scene.screenClass; name: "labelCount" }
    OutletState { id: latest; screen: scene.screenClass; name: "labelLatest" }
    OutletState { id: median; screen: scene.screenClass; name: "labelMedian" }
    OutletState { id: ppfd; screen: scene.screenClass; name: "labelPpfd" }
    OutletState { id: dli; screen: scene.screenClass; name: "labelDli" }
    OutletState { id: need; screen: scene.screenClass; name: "labelNeed" }
    OutletState { id: ranges; screen: scene.screenClass; name: "labelRanges" }
    OutletState { id: chartOutlet; screen: scene.screenClass; name: "chart" }
    OutletState { id: days; screen: scene.screenClass; name: "buttonDays" }
    OutletState { id: weeks; screen: scene.screenClass; name: "buttonWeeks" }
    OutletState { id: lightLabel; screen: scene.screenClass; name: "labelLight" }
    OutletState { id: lightPicker; screen: scene.screenClass; name: "lightPicker" }
    OutletState { id: hoursLabel; screen: scene.screenClass; name: "labelHours" }
    OutletState { id: hours; screen: scene.screenClass; name: "hoursField" }
    OutletState { id: plantsTable; screen: scene.screenClass; name: "plantsTable" }
    OutletState { id: readingsTable; screen: scene.screenClass; name: "readingsTable" }
    OutletState { id: deleteReading; screen: scene.screenClass; name: "buttonDeleteReading" }
    OutletState { id: nameOutlet; screen: scene.screenClass; name: "nameField" }
    OutletState { id: rename; screen: scene.screenClass; name: "buttonRename" }
    OutletState { id: exportSpot; screen: scene.screenClass; name: "buttonExport" }
    OutletState { id: deleteSpot; screen: scene.screenClass; name: "buttonDelete" }

    readonly property var plantsModel: plantsTable.o ? plantsTable.o.tableModel : null
    readonly property var readingsModel: readingsTable.o ? readingsTable.o.tableModel : null

    // Long lists show their first rows until asked for all.
    readonly property int shortList: 5
    property var expandedPlants: ({})
    property bool readingsExpanded: false

    function rowsInSection(model, section) {
        if (!model) return 0;
        const first = model.firstRowOfSection(section);
        if (first < 0) return 0;
        const next = model.firstRowOfSection(section + 1);
        return (next < 0 ? model.count : next) - first;
    }
    function rename() {
        Bridge.type("nameField", nameField.text);
        Bridge.tap("buttonRename");
    }
    // The hours go to the screen when the field is left or Enter is pressed.
    function applyHours() {
        if (hoursField.text !== hours.text) Bridge.type("hoursField", hoursField.text);
    }

    // The keyboard: Escape goes back to the spots, Down reaches the first control.
    focus: true
    Keys.onEscapePressed: Bridge.back()
    Keys.onDownPressed: scene.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)

    // The stack's back button sits in this bar.
    Rectangle {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        color: Theme.background
        z: 1
    }

    Flickable {
        id: page
        objectName: "spotDetailScroll"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: messageBar.top }
        contentHeight: content.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Read to the end, the page stays at its end when the message bar
        // takes room below it: the last buttons move up rather than under the edge.
        property real lastHeight: height
        onHeightChanged: {
            if (contentY > 0 && contentY + lastHeight >= contentHeight - 1) contentY = Math.max(0, contentHeight - height);
            lastHeight = height;
        }
        ScrollIndicator.vertical: ScrollIndicator {}

        // At most about 80 characters a line: in the middle of a wide window.
        Column {
            id: content
            width: Math.min(page.width - 32, 668)
            x: (page.width - width) / 2
            spacing: 14

            Column {
                width: parent.width
                spacing: 2
                Text {
                    objectName: "labelName"
                    width: parent.width
                    text: nameLabel.text
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.headline - 4
                    font.weight: Font.Bold
                    color: Theme.ink
                }
                Text {
                    objectName: "labelCount"
                    width: parent.width
                    text: count.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    color: Theme.muted
                }
            }

            SpotsCard {
                Text {
                    objectName: "labelLatest"
                    width: parent.width
                    visible: text.length > 0
                    text: latest.text
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    color: Theme.ink
                }
                Text {
                    objectName: "labelMedian"
                    width: parent.width
                    visible: text.length > 0
                    text: median.text
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    font.weight: Font.DemiBold
                    color: Theme.ink
                }
            }

            // The chart, by day or by week.
            SpotsCard {
                objectName: "chartCard"
                visible: spotChart.count > 0
                Rectangle {
                    objectName: "periodSwitch"
                    anchors.right: parent.right
                    width: periodRow.width + 4
                    height: 34
                    radius: 17
                    color: Theme.faint
                    Row {
                        id: periodRow
                        x: 2
                        y: 2
                        Repeater {
                            model: [{ outlet: days, name: "buttonDays" }, { outlet: weeks, name: "buttonWeeks" }]
                            delegate: AbstractButton {
                                id: period
                                required property var modelData
                                readonly property bool chosen: modelData.outlet.selected
                                objectName: modelData.name
                                visible: modelData.outlet.shown
                                height: 30
                                width: Math.max(76, period.contentItem.implicitWidth + 28)
                                onClicked: Bridge.tap(modelData.name)
                                Keys.onReturnPressed: Bridge.tap(modelData.name)
                                Accessible.name: period.modelData.outlet.title
                                Accessible.checkable: true
                                Accessible.checked: period.chosen
                                FocusRing { shown: period.visualFocus; radius: 15 }
                                contentItem: Text {
                                    text: period.modelData.outlet.title
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.small + 1
                                    font.weight: period.chosen ? Font.DemiBold : Font.Normal
                                    color: period.chosen ? Theme.greenDark : Theme.muted
                                }
                                background: Rectangle {
                                    radius: 15
                                    color: period.chosen ? Theme.surface : "transparent"
                                }
                            }
                        }
                    }
                }
                SpotChart {
                    id: spotChart
                    objectName: "chart"
                    width: parent.width
                    height: 210
                    labels: chartOutlet.labels
                    lows: chartOutlet.lows
                    means: chartOutlet.means
                    highs: chartOutlet.highs
                    unit: chartOutlet.unit
                }
            }

            // What the light means for plants.
            SpotsCard {
                Rectangle {
                    visible: need.text.length > 0
                    width: Math.min(parent.width, needText.implicitWidth + 24)
                    height: needText.implicitHeight + 12
                    radius: height / 2
                    color: Theme.greenSoft
                    Text {
                        id: needText
                        objectName: "labelNeed"
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                        text: need.text
                        wrapMode: Text.Wrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        font.weight: Font.DemiBold
                        color: Theme.greenDark
                    }
                }
                Text {
                    objectName: "labelPpfd"
                    width: parent.width
                    visible: text.length > 0
                    text: ppfd.text
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    color: Theme.ink
                }
                Text {
                    objectName: "labelDli"
                    width: parent.width
                    visible: text.length > 0
                    text: dli.text
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    color: Theme.ink
                }
                Text {
                    objectName: "labelRanges"
                    width: parent.width
                    visible: text.length > 0
                    text: ranges.text
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.small
                    color: Theme.muted
                }
            }

            // The light source and hours the figures above assume.
            SpotsCard {
                Text {
                    objectName: "labelLight"
                    width: parent.width
                    text: lightLabel.text
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.small + 1
                    font.weight: Font.DemiBold
                    color: Theme.muted
                }
                Flow {
                    objectName: "lightPicker"
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: lightPicker.rowModel
                        delegate: AbstractButton {
                            id: source
                            required property string title
                            required property int index
                            readonly property bool chosen: lightPicker.selectedRow === index
                            objectName: "lightSource_" + index
                            height: 32
                            width: Math.min(parent.width, source.contentItem.implicitWidth + 28)
                            onClicked: if (!chosen) Bridge.select("lightPicker", index)
                            Keys.onReturnPressed: if (!chosen) Bridge.select("lightPicker", index)
                            Accessible.name: source.title
                            Accessible.checkable: true
                            Accessible.checked: source.chosen
                            FocusRing { shown: source.visualFocus; radius: 16 }
                            contentItem: Text {
                                text: (source.chosen ? "✓ " : "") + source.title
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.small + 1
                                font.weight: source.chosen ? Font.DemiBold : Font.Normal
                                color: source.chosen ? Theme.textOnGreen : Theme.ink
                            }
                            background: Rectangle {
                                radius: 16
                                color: source.chosen ? Theme.green : source.down ? Theme.greenSoft : Theme.background
                                border.color: source.chosen ? Theme.green : Theme.faint
                            }
                        }
                    }
                }
                Item { width: 1; height: 4 }
                Item {
                    width: parent.width
                    height: Math.max(hoursCaption.implicitHeight, hoursField.height)
                    Text {
                        id: hoursCaption
                        objectName: "labelHours"
                        anchors { left: parent.left; right: hoursField.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: hoursLabel.text
                        wrapMode: Text.Wrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        color: Theme.ink
                    }
                    TextField {
                        id: hoursField
                        objectName: "hoursField"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: 84
                        visible: hours.shown
                        horizontalAlignment: TextInput.AlignRight
                        placeholderText: hours.placeholder
                        Accessible.name: hoursLabel.text
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,2}([.,][0-9]{0,2})?/ }
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body + 1
                        text: hours.text
                        background: Rectangle {
                            radius: 10
                            color: Theme.background
                            border.color: hoursField.activeFocus ? Theme.green : Theme.faint
                            border.width: hoursField.activeFocus ? 2 : 1
                        }
                        onEditingFinished: scene.applyHours()
                        // The screen's value, whenever it changes.
                        Connections {
                            target: hours
                            function onTextChanged() { if (hoursField.text !== hours.text) hoursField.text = hours.text }
                        }
                    }
                }
            }

            // The catalogue's plants for this light, in two sections.
            SpotsCard {
                objectName: "plantsTable"
                visible: scene.plantsModel !== null && scene.plantsModel.count > 0
                inset: 0
                Repeater {
                    model: scene.plantsModel
                    delegate: Column {
                        id: plantSlot
                        required property string title
                        required property string detail
                        required property int lightClass
                        required property string section
                        required property int sectionIndex
                        required property int rowIndex
                        readonly property int inSection: scene.rowsInSection(scene.plantsModel, sectionIndex)
                        readonly property bool expanded: scene.expandedPlants[sectionIndex] === true
                        readonly property bool listed: expanded || rowIndex < scene.shortList
                        readonly property bool lastListed: expanded ? rowIndex === inSection - 1
                                                                    : rowIndex === Math.min(inSection, scene.shortList) - 1
                        width: parent ? parent.width : 0
                        visible: listed
                        Text {
                            objectName: "plantsSection_" + plantSlot.sectionIndex
                            visible: plantSlot.rowIndex === 0
                            width: parent.width
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: plantSlot.sectionIndex === 0 ? 14 : 20
                            bottomPadding: 6
                            text: plantSlot.section
                            wrapMode: Text.Wrap
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.body
                            font.weight: Font.Bold
                            color: Theme.greenDark
                        }
                        SpotRow {
                            objectName: "spotPlantRow_" + plantSlot.sectionIndex + "_" + plantSlot.rowIndex
                            width: parent.width
                            title: plantSlot.title
                            detail: plantSlot.detail
                            lightClass: plantSlot.lightClass
                            last: plantSlot.lastListed && plantSlot.inSection <= scene.shortList
                            tabStop: true
                            onChosen: Bridge.selectRow("plantsTable", plantSlot.sectionIndex, plantSlot.rowIndex)
                        }
                        AbstractButton {
                            id: plantsMore
                            objectName: "plantsMore_" + plantSlot.sectionIndex
                            visible: plantSlot.lastListed && plantSlot.inSection > scene.shortList
                            width: parent.width
                            height: 44
                            onClicked: {
                                const next = Object.assign({}, scene.expandedPlants);
                                next[plantSlot.sectionIndex] = !plantSlot.expanded;
                                scene.expandedPlants = next;
                            }
                            Keys.onReturnPressed: plantsMore.clicked()
                            Accessible.name: plantsMore.text
                            FocusRing { shown: plantsMore.visualFocus; gap: 0; radius: 4 }
                            text: plantSlot.expanded
                                  ? L10n.tr("Show fewer", "Spot page - button: show only the first rows of a long list")
                                  : L10n.trn("Show all {count}", "Show all {count}", plantSlot.inSection,
                                             "Spot page - button: show every row of a long list, {count} is their number")
                            contentItem: Text {
                                leftPadding: 16
                                verticalAlignment: Text.AlignVCenter
                                text: plantsMore.text
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.body
                                color: Theme.green
                            }
                            background: Rectangle { color: plantsMore.down ? Theme.greenSoft : "transparent" }
                        }
                    }
                }
            }

            // The readings, newest first: a click selects one to delete.
            SpotsCard {
                objectName: "readingsTable"
                visible: scene.readingsModel !== null && scene.readingsModel.count > 0
                title: scene.readingsModel && scene.readingsModel.sectionTitles.length > 0
                       ? scene.readingsModel.sectionTitles[0] : ""
                inset: 0
                Repeater {
                    model: scene.readingsModel
                    // A reading: when, its class (and photo), its light; the selected one marked.
                    delegate: SpotRow {
                        id: reading
                        required title
                        required detail
                        required value
                        required lightClass
                        required selected
                        required property int index
                        required property int sectionIndex
                        required property int rowIndex
                        readonly property int total: scene.readingsModel ? scene.readingsModel.count : 0
                        objectName: "readingRow_" + reading.rowIndex
                        width: parent ? parent.width : 0
                        visible: scene.readingsExpanded || reading.index < scene.shortList
                        height: reading.visible ? reading.implicitHeight : 0
                        titleSize: Theme.body
                        last: reading.index === reading.total - 1
                              || (!scene.readingsExpanded && reading.index === scene.shortList - 1 && reading.total <= scene.shortList)
                        onChosen: Bridge.selectRow("readingsTable", reading.sectionIndex, reading.rowIndex)
                        tabStop: visible
                    }
                }
                AbstractButton {
                    id: readingsMore
                    objectName: "readingsMore"
                    visible: scene.readingsModel !== null && scene.readingsModel.count > scene.shortList
                    width: parent.width
                    height: 44
                    onClicked: scene.readingsExpanded = !scene.readingsExpanded
                    Keys.onReturnPressed: scene.readingsExpanded = !scene.readingsExpanded
                    Accessible.name: readingsMore.text
                    FocusRing { shown: readingsMore.visualFocus; gap: 0; radius: 4 }
                    text: scene.readingsExpanded
                          ? L10n.tr("Show fewer", "Spot page - button: show only the first rows of a long list")
                          : L10n.trn("Show all {count}", "Show all {count}",
                                     scene.readingsModel ? scene.readingsModel.count : 0,
                                     "Spot page - button: show every row of a long list, {count} is their number")
                    contentItem: Text {
                        leftPadding: 16
                        verticalAlignment: Text.AlignVCenter
                        text: readingsMore.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        color: Theme.green
                    }
                    background: Rectangle { color: readingsMore.down ? Theme.greenSoft : "transparent" }
                }
            }
            PillButton {
                objectName: "buttonDeleteReading"
                width: parent.width
                visible: deleteReading.shown && scene.readingsModel !== null && scene.readingsModel.count > 0
                enabled: deleteReading.enabled
                opacity: enabled ? 1 : 0.4
                outline: true
                tint: Theme.danger
                text: deleteReading.title
                onClicked: Bridge.tap("buttonDeleteReading")
            }

            // The spot itself: its name, its export, its deletion.
            SpotsCard {
                Item {
                    width: parent.width
                    height: Math.max(nameField.height, renameButton.height)
                    TextField {
                        id: nameField
                        objectName: "nameField"
                        anchors { left: parent.left; right: renameButton.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        visible: nameOutlet.shown
                        placeholderText: nameOutlet.placeholder
                        Accessible.name: L10n.tr("The spot's name", "Spot page - the text field that renames the spot, for a screen reader")
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body + 1
                        text: nameOutlet.text
                        background: Rectangle {
                            radius: 10
                            color: Theme.background
                            border.color: nameField.activeFocus ? Theme.green : Theme.faint
                            border.width: nameField.activeFocus ? 2 : 1
                        }
                        onTextEdited: Bridge.type("nameField", text)
                        onAccepted: scene.rename()
                        Connections {
                            target: nameOutlet
                            function onTextChanged() { if (nameField.text !== nameOutlet.text) nameField.text = nameOutlet.text }
                        }
                    }
                    PillButton {
                        id: renameButton
                        objectName: "buttonRename"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        implicitWidth: Math.max(96, contentItem.implicitWidth + 36)
                        implicitHeight: 44
                        visible: rename.shown
                        enabled: rename.enabled
                        text: rename.title
                        onClicked: scene.rename()
                    }
                }
                PillButton {
                    objectName: "buttonExport"
                    width: parent.width
                    visible: exportSpot.shown
                    enabled: exportSpot.enabled
                    outline: true
                    text: "⤓  " + exportSpot.title
                    Accessible.name: exportSpot.title
                    onClicked: Bridge.tap("buttonExport")
                }
                PillButton {
                    objectName: "buttonDelete"
                    width: parent.width
                    visible: deleteSpot.shown
                    enabled: deleteSpot.enabled
                    tint: Theme.danger
                    text: deleteSpot.title
                    onClicked: Bridge.tap("buttonDelete")
                }
            }
        }
    }

    // What the screen reports: an export's file, or why something did not
    // happen; below the page, for a few seconds.
    MessageBar {
        id: messageBar
        screen: scene.screenClass
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: showing ? 12 : 0 }
    }
}
