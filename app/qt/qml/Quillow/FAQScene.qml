import QtQuick
import Quillow.Host

// The FAQ tab: its own navigation stack, topics at the root and an answer
// pushed over them; each level keeps its scene while another lies on top.
Rectangle {
    id: scene
    property string screenClass: "FAQViewController"
    readonly property var stackModel: Bridge.navigationStack(screenClass)
    objectName: "faqScene"
    color: Theme.background

    Repeater {
        model: scene.stackModel
        delegate: Loader {
            required property string screenClass
            required property int index
            anchors.fill: parent
            visible: index === scene.stackModel.count - 1
            source: screenClass === "FaqTableViewController" ? "FAQAnswerScene.qml" : "FAQTopicsScene.qml"
            onLoaded: item.screenClass = screenClass
        }
    }
}
