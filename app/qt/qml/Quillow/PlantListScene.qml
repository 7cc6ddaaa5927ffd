pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The plant list: a search field with its scopes, the plants in alphabetical
// sections and the section index down the right edge. Typing anywhere goes to
// the search, Escape cancels it, the arrow keys move through the plants and
// Enter opens one.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "plantListScene"
    color: Theme.background

    OutletState { id: table; screen: scene.screenClass; name: "tableView" }
    OutletState { id: searchBar; screen: scene.screenClass; name: "searchBar" }
    readonly property var tableModel: table.o ? table.o.tableModel : null
    readonly property var indexTitles: table.fields.indexTitles || []
    readonly property var scopes: searchBar.fields.scopes || []
    readonly property int selectedScope: searchBar.fields.selectedScope || 0
    // The row a user opened stays marked while its plant slides in; the list
    // clears its selection when it is back in view, and the mark goes with it
    // (the keyboard keeps its place and marks again on the next arrow key).
    readonly property var selectedRow: table.fields.selectedRow || []
    property bool markCurrent: true
    // The letters' headings, from their own file: Qt 6.4's list views cannot
    // make a section delegate bound to this one. The scene owns it.
    readonly property Component sectionHeading: Qt.createComponent("PlantSectionHeader.qml", Component.PreferSynchronous, scene)
    onSelectedRowChanged: if (selectedRow.length === 0) markCurrent = false

    // Ctrl+F: the keyboard goes to the search field, all of its text chosen.
    function takeSearchRequest() {
        if (!ShortcutRequests.searchPlants) return;
        ShortcutRequests.searchPlants = false;
        scene.backToList();
        field.forceActiveFocus();
        field.selectAll();
    }
    Connections {
        target: ShortcutRequests
        function onSearchPlantsChanged() { scene.takeSearchRequest() }
    }
    Component.onCompleted: takeSearchRequest()

    // Beside an opened plant (a wide window), choosing another one replaces
    // it rather than piling pages up behind the one shown.
    function select(section, row) {
        if (Theme.wide) scene.backToList();
        Bridge.selectRow("tableView", section, row);
    }
    // Back to the list from the pages its stack opened.
    function backToList() {
        const stack = Bridge.navigationStack(scene.screenClass);
        while (stack && stack.count > 1 && Bridge.back()) {}
    }

    function open(row) {
        if (!tableModel || row < 0 || row >= tableModel.count) return;
        const item = plants.itemAtIndex(row);
        const section = item ? item.sectionIndex : -1;
        if (section < 0) return;
        plants.currentIndex = row;
        markCurrent = true;
        scene.select(section, item.rowIndex);
    }
    function jumpTo(section) {
        if (!tableModel) return;
        const row = tableModel.firstRowOfSection(section);
        if (row < 0) return;
        plants.positionViewAtIndex(row, ListView.Beginning);
        plants.currentIndex = row;
    }
    // Typing a letter in the list starts a search.
    function typeToSearch(event) {
        if (event.text.length > 0 && event.text.charCodeAt(0) > 32 && !(event.modifiers & Qt.ControlModifier)) {
            field.forceActiveFocus();
            field.insert(field.cursorPosition, event.text);
            Bridge.search(field.text);
            event.accepted = true;
        }
    }
    function cancelSearch() {
        field.text = "";
        Bridge.cancelSearch();
        plants.forceActiveFocus();
    }

    Column {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        topPadding: 52
        leftPadding: 16
        rightPadding: 16
        spacing: 10
        Text {
            objectName: "plantListTitle"
            text: L10n.tr("Plants")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headline
            font.weight: Font.Bold
            color: Theme.ink
        }
        TextField {
            id: field
            objectName: "plantSearchField"
            width: header.width - 32
            placeholderText: searchBar.fields.placeholder || ""
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            leftPadding: 34
            background: Rectangle { radius: 10; color: Theme.faint }
            Accessible.role: Accessible.EditableText
            Accessible.name: L10n.tr("Search plants", "plant list - the search field, for a screen reader")
            Accessible.description: L10n.tr("Ctrl+F to search, Escape to clear, Down arrow to the list", "plant list - the search field's keys, for a screen reader")
            FocusRing { shown: field.activeFocus; radius: 12; gap: 1 }
            Text {
                Accessible.ignored: true
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                text: "🔍"
                font.pixelSize: Theme.scaled(14)
                opacity: 0.6
            }
            onTextEdited: Bridge.search(text)
            // The field shows the search's text however it changed.
            Connections {
                target: searchBar
                function onTextChanged() { if (field.text !== searchBar.text) field.text = searchBar.text }
            }
            Keys.onEscapePressed: scene.cancelSearch()
            Keys.onDownPressed: { plants.forceActiveFocus(); plants.currentIndex = Math.max(0, plants.currentIndex) }
            Keys.onReturnPressed: { plants.forceActiveFocus(); scene.open(Math.max(0, plants.currentIndex)) }
        }
        Row {
            id: scopeBar
            objectName: "plantScopeBar"
            spacing: 0
            Repeater {
                model: scene.scopes
                delegate: AbstractButton {
                    id: scopeButton
                    required property string modelData
                    required property int index
                    objectName: "plantScope" + index
                    width: (header.width - 32) / Math.max(1, scene.scopes.length)
                    height: 32
                    checked: scene.selectedScope === index
                    onClicked: Bridge.scope(index)
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: scopeButton.modelData
                    Accessible.checkable: true
                    Accessible.checked: scopeButton.checked
                    Keys.onReturnPressed: Bridge.scope(index)
                    Keys.onEnterPressed: Bridge.scope(index)
                    Keys.onLeftPressed: Bridge.scope(Math.max(0, scene.selectedScope - 1))
                    Keys.onRightPressed: Bridge.scope(Math.min(scene.scopes.length - 1, scene.selectedScope + 1))
                    FocusRing { shown: scopeButton.visualFocus; radius: 10; gap: 1 }
                    background: Rectangle {
                        radius: 8
                        color: scopeButton.checked ? Theme.surface : Theme.faint
                        border.color: scopeButton.checked ? Theme.green : "transparent"
                    }
                    contentItem: Text {
                        text: scopeButton.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.small + 1
                        font.weight: scopeButton.checked ? Font.DemiBold : Font.Normal
                        color: scopeButton.checked ? Theme.greenDark : Theme.muted
                    }
                }
            }
        }
    }

    ListView {
        id: plants
        objectName: "plantList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 8; bottom: parent.bottom }
        clip: true
        focus: true
        activeFocusOnTab: true
        currentIndex: -1
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: L10n.tr("Plants")
        // Page Up and Down, Home and End move by screens and to the ends.
        Keys.onPressed: (event) => {
            const page = Math.max(1, Math.floor(plants.height / 104));
            let to = -1;
            if (event.key === Qt.Key_PageDown) to = Math.min(plants.count - 1, plants.currentIndex + page);
            else if (event.key === Qt.Key_PageUp) to = Math.max(0, plants.currentIndex - page);
            else if (event.key === Qt.Key_Home && plants.count > 0) to = 0;
            else if (event.key === Qt.Key_End) to = plants.count - 1;
            if (to >= 0) {
                plants.currentIndex = to;
                plants.positionViewAtIndex(to, ListView.Contain);
                event.accepted = true;
                return;
            }
            scene.typeToSearch(event);
        }
        onCurrentIndexChanged: scene.markCurrent = true
        highlightFollowsCurrentItem: false
        model: scene.tableModel
        boundsBehavior: Flickable.StopAtBounds
        section.property: "section"
        section.criteria: ViewSection.FullString
        section.delegate: scene.sectionHeading
        delegate: PlantRow {
            required cell
            required property int index
            required property int sectionIndex
            required property int rowIndex
            width: plants.width
            current: ListView.isCurrentItem && scene.markCurrent
            objectName: "plantRow_" + sectionIndex + "_" + rowIndex
            onChosen: { plants.currentIndex = index; scene.markCurrent = true; scene.select(sectionIndex, rowIndex) }
        }
        Keys.onReturnPressed: scene.open(currentIndex)
        Keys.onEnterPressed: scene.open(currentIndex)
        Keys.onSpacePressed: scene.open(currentIndex)
        Keys.onEscapePressed: scene.cancelSearch()

        Text {
            objectName: "plantListEmpty"
            visible: scene.tableModel !== null && scene.tableModel.count === 0
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 60 }
            width: parent.width - 64
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: scene.selectedScope === 1 && field.text.length === 0
                  ? L10n.tr("No favourites yet: open a plant and tap its heart.", "plant list, favourites scope without favourites")
                  : L10n.tr("No plants match your search.", "plant list, a search without results")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            color: Theme.muted
        }
    }

    // The section index: click or drag along it to jump to a letter.
    Item {
        id: indexBar
        objectName: "plantSectionIndex"
        // The list's arrow keys and Page keys reach every letter too.
        Accessible.ignored: true
        anchors { right: parent.right; rightMargin: 2; verticalCenter: plants.verticalCenter }
        width: 22
        height: letters.height
        Column {
            id: letters
            width: parent.width
            Repeater {
                model: scene.indexTitles
                delegate: Text {
                    required property string modelData
                    objectName: "plantIndex_" + modelData
                    width: letters.width
                    height: Math.min(18, (plants.height - 20) / Math.max(1, scene.indexTitles.length))
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.scaled(11)
                    font.weight: Font.DemiBold
                    color: Theme.green
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            function jump(y) {
                const count = scene.indexTitles.length;
                if (count === 0 || indexBar.height <= 0) return;
                scene.jumpTo(Math.max(0, Math.min(count - 1, Math.floor(y / (indexBar.height / count)))));
            }
            onPressed: (mouse) => jump(mouse.y)
            onPositionChanged: (mouse) => { if (pressed) jump(mouse.y) }
        }
    }
}
