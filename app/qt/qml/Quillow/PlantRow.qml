pragma ComponentBehavior: Bound

import QtQuick
import Quillow.Host

// One plant of the list: the picture, the names, the light need and the
// small light scale with the cursor where the plant's need lies.
Rectangle {
    id: row
    // What the row's cell shows, by outlet name.
    required property var cell
    property bool current: false
    signal chosen()
    readonly property real cursorLead: cell.con_cursor_lead !== undefined ? cell.con_cursor_lead : 0
    // The cursor's place tells the need: 28 low, 60 medium, 100 high.
    readonly property int band: cursorLead >= 100 ? 3 : cursorLead >= 60 ? 2 : 1
    readonly property color needColour: Theme.bandColours[band]

    height: 104
    color: current ? Theme.greenSoft : Theme.surface
    Accessible.role: Accessible.ListItem
    Accessible.name: row.cell.label_plant_name || ""
    Accessible.description: (row.cell.label_plant_science || "")
        + (row.cell.label_plant_science && row.cell.label_plant_light ? ", " : "") + (row.cell.label_plant_light || "")
    Accessible.selected: row.current
    Accessible.onPressAction: row.chosen()

    // The plant's photo as a thumbnail decoded once; a plant without one gets
    // the leaf drawn in its light colour by the same provider.
    Rectangle {
        id: thumb
        objectName: "plantThumbnail"
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: 72
        height: 72
        radius: 10
        clip: true
        color: Qt.lighter(row.needColour, 1.75)
        Image {
            anchors.fill: parent
            Accessible.role: Accessible.Graphic
            Accessible.name: row.cell.label_plant_name || ""
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 144
            sourceSize.height: 144
            // The plant provider keeps decoded photos; a second cache would hold them twice.
            cache: false
            source: "image://plant/" + encodeURIComponent(row.cell.label_plant_image || "") + "?size=144&light=" + (row.band + 1)
        }
    }

    Column {
        anchors { left: thumb.right; leftMargin: 12; right: parent.right; rightMargin: 30; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            objectName: "plantRowName"
            width: parent.width
            text: row.cell.label_plant_name || ""
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.scaled(17)
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: row.cell.label_plant_science || ""
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small
            font.italic: true
            color: Theme.muted
        }
        Text {
            width: parent.width
            text: row.cell.label_plant_text || ""
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small
            color: Theme.muted
        }
        Row {
            spacing: 10
            topPadding: 4
            Text {
                objectName: "plantRowLight"
                text: row.cell.label_plant_light || ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small
                font.weight: Font.DemiBold
                color: Qt.darker(row.needColour, 1.6)
                anchors.verticalCenter: parent.verticalCenter
            }
            // The scale: low, medium and high light, the cursor at the plant's need.
            Item {
                width: 120
                height: 12
                anchors.verticalCenter: parent.verticalCenter
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: 3
                        Rectangle {
                            required property int index
                            width: 40
                            height: 6
                            color: Theme.bandColours[index + 1]
                        }
                    }
                }
                Rectangle {
                    objectName: "plantRowCursor"
                    x: row.cursorLead - width / 2 - 8
                    width: 4
                    height: 12
                    radius: 2
                    color: Theme.ink
                }
            }
        }
    }

    Rectangle { anchors { left: parent.left; leftMargin: 98; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.faint }

    MouseArea {
        anchors.fill: parent
        onClicked: row.chosen()
    }
}
