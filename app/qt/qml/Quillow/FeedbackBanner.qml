import QtQuick
import Quillow.Host

// The feedback banner: a card that slides up from below (`conFeedback`: 0 in
// place, the parked value fully out of sight) holding three panels on top of
// each other, each shown by its own outlet's alpha: the question with its two
// answers (`viewFeedback`), the thanks after Yes (`viewYes`) and the offer to
// write to us after No (`viewNo`).
Item {
    id: feedback
    required property string screen

    // The constraint's value when the card is parked (the screen's kFeedbackParked).
    readonly property real parkedOffset: 300

    OutletState { id: question; screen: feedback.screen; name: "viewFeedback" }
    OutletState { id: yesView; screen: feedback.screen; name: "viewYes" }
    OutletState { id: noView; screen: feedback.screen; name: "viewNo" }
    OutletState { id: offset; screen: feedback.screen; name: "conFeedback" }

    readonly property bool questionShown: question.shown && question.alpha > 0
    readonly property bool yesShown: yesView.shown && yesView.alpha > 0
    readonly property bool noShown: noView.shown && noView.alpha > 0
    // How far the card is out: 0 in place, 1 (or more) parked below the edge.
    readonly property real slideOut: offset.exists ? Math.max(0, offset.constant / parkedOffset) : 1

    clip: true

    Rectangle {
        id: card
        objectName: "feedbackCard"
        // Nothing to show or fully out: no block left to paint or catch taps.
        visible: (feedback.questionShown || feedback.yesShown || feedback.noShown) && feedback.slideOut < 1
        x: 12
        width: parent.width - 24
        height: Math.max(questionPanel.implicitHeight, yesPanel.implicitHeight, noPanel.implicitHeight)
        // The slide covers the card's own height, whatever the text made it.
        y: parent.height - height - 12 + feedback.slideOut * (height + 24)
        radius: 18
        color: Theme.greenDark

        // The card takes the taps that land on it, not the buttons under it.
        MouseArea { anchors.fill: parent }

        FeedbackPanel {
            id: questionPanel
            objectName: "viewFeedback"
            visible: feedback.questionShown
            opacity: question.alpha
            message: L10n.tr("Is Quillow helping your plants?")
            noText: L10n.tr("Not really")
            yesText: L10n.tr("Yes!")
            noButtonName: "feedbackNo"
            yesButtonName: "feedbackYes"
            onNoClicked: Bridge.tap("onFeedbackNo:")
            onYesClicked: Bridge.tap("OnFeedbackYes:")
        }
        FeedbackPanel {
            id: yesPanel
            objectName: "viewYes"
            visible: feedback.yesShown
            opacity: yesView.alpha
            message: L10n.tr("Thank you! 🌱")
            detail: L10n.tr("Glad Quillow helps your plants. A short review helps other plant lovers find it.")
        }
        FeedbackPanel {
            id: noPanel
            objectName: "viewNo"
            visible: feedback.noShown
            opacity: noView.alpha
            message: L10n.tr("Sorry to hear that. Would you tell us what to improve?")
            noText: L10n.tr("No, thanks")
            yesText: L10n.tr("Write to us")
            noButtonName: "dialogNoNo"
            yesButtonName: "dialogNoYes"
            onNoClicked: Bridge.tap("onDialogNo_No:")
            onYesClicked: Bridge.tap("onDialogNo_Yes:")
        }
    }

    // One panel of the card: a message, an optional line under it and up to
    // two answers.
    component FeedbackPanel: Item {
        id: panel
        property string message
        property string detail
        property string noText
        property string yesText
        property string noButtonName
        property string yesButtonName
        signal noClicked()
        signal yesClicked()

        anchors.fill: parent
        implicitHeight: content.implicitHeight + 36

        // Midway in the card, which is as tall as its tallest panel.
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 18 }
            spacing: 12
            Text {
                objectName: panel.objectName + "_text"
                width: parent.width
                wrapMode: Text.WordWrap
                text: panel.message
                color: "#ffffff"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 2
                font.weight: Font.DemiBold
            }
            Text {
                objectName: panel.objectName + "_detail"
                width: parent.width
                visible: panel.detail.length > 0
                wrapMode: Text.WordWrap
                text: panel.detail
                color: "#d7eadc"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body - 1
            }
            Row {
                visible: panel.yesText.length > 0
                anchors.right: parent.right
                spacing: 10
                PillButton {
                    objectName: panel.noButtonName
                    outline: true
                    tint: "#ffffff"
                    implicitWidth: Math.min(130, (content.width - 10) / 2)
                    text: panel.noText
                    onClicked: panel.noClicked()
                }
                PillButton {
                    objectName: panel.yesButtonName
                    tint: Theme.accent
                    textColor: Theme.ink
                    implicitWidth: Math.min(130, (content.width - 10) / 2)
                    text: panel.yesText
                    onClicked: panel.yesClicked()
                }
            }
        }
    }
}
