pragma ComponentBehavior: Bound

import QtQuick
import Quillow.Host

// The FAQ's questions, one row each; a row opens its answer.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "faqTopicsScene"
    color: Theme.background

    OutletState { id: table; screen: scene.screenClass; name: "tableView" }
    // Rows the table shows; none until its screen has loaded.
    readonly property var shownRows: table.fields.rowsInSection || []
    readonly property int topicCount: shownRows.length > 0 ? shownRows[0] : 0

    // The scene takes the keyboard; Tab or Down reaches the first question.
    focus: true
    Keys.onDownPressed: scene.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)

    Flickable {
        anchors.fill: parent
        contentHeight: content.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // At most about 80 characters a line: in the middle of a wide window.
        Column {
            id: content
            width: Math.min(parent.width, 700)
            x: (parent.width - width) / 2
            Text {
                x: 20
                width: parent.width - 40
                topPadding: 24
                wrapMode: Text.WordWrap
                text: L10n.tr("Questions and answers")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headline
                font.weight: Font.Bold
                color: Theme.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            SettingsSection {
                Repeater {
                    model: scene.topicCount
                    delegate: FAQTopicRow {
                        required property int index
                        screen: scene.screenClass
                        name: "topic" + index
                        last: index === scene.topicCount - 1
                    }
                }
            }
        }
    }
}
