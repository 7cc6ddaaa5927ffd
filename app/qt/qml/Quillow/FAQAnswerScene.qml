pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// One FAQ answer: the question, then its paragraphs as rows as tall as their
// text, each one copyable.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "faqAnswerScene"
    color: Theme.background

    OutletState { id: table; screen: scene.screenClass; name: "tableView" }
    OutletState { id: question; screen: scene.screenClass; name: "questionLabel" }
    // Rows the table shows; none until its screen has loaded.
    readonly property var shownRows: table.fields.rowsInSection || []
    readonly property int answerCount: shownRows.length > 0 ? shownRows[0] : 0

    // The scene takes the keyboard: Escape goes back to the questions, Tab
    // or Down walks the paragraphs.
    focus: true
    Keys.onEscapePressed: Bridge.back()
    Keys.onDownPressed: scene.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)

    // The stack's back button sits in this band.
    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
    }

    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: content.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator { active: table.fields.verticalIndicator === true }

        // At most about 80 characters a line: in the middle of a wide window.
        Column {
            id: content
            width: Math.min(parent.width, 700)
            x: (parent.width - width) / 2
            spacing: 0
            Text {
                objectName: "faqQuestion"
                x: 20
                width: parent.width - 40
                topPadding: 8
                bottomPadding: 8
                wrapMode: Text.WordWrap
                text: question.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title + 2
                font.weight: Font.Bold
                color: Theme.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            SettingsSection {
                Repeater {
                    model: scene.answerCount
                    delegate: Rectangle {
                        id: answerRow
                        required property int index
                        width: parent ? parent.width : 0
                        height: answer.implicitHeight + 28
                        color: Theme.surface
                        CopyableLabel {
                            id: answer
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                            screen: scene.screenClass
                            name: "answer" + answerRow.index
                        }
                        Rectangle {
                            visible: answerRow.index < scene.answerCount - 1
                            anchors { left: parent.left; leftMargin: 16; right: parent.right; bottom: parent.bottom }
                            height: 1
                            color: Theme.faint
                        }
                    }
                }
            }
        }
    }
}
