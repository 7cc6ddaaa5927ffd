import QtQuick
import Quillow.Host

// A letter's heading in the plant list, as wide as the list.
Rectangle {
    id: heading
    required property string section
    width: ListView.view ? ListView.view.width : 0
    height: 28
    Accessible.role: Accessible.Heading
    Accessible.name: heading.section
    color: Theme.background
    Text {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        text: heading.section
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body
        font.weight: Font.Bold
        color: Theme.greenDark
    }
}
