import QtQuick
import QtQuick.Controls
import Quillow.Host

// The result: the chosen plant (or the class's general advice) in a scroll
// area, Save to spot and the Retry button.
Item {
    id: panel
    required property string screen

    OutletState { id: scroll; screen: panel.screen; name: "scrollview" }
    OutletState { id: textView; screen: panel.screen; name: "result_text_view" }
    OutletState { id: separator; screen: panel.screen; name: "m_separator" }
    OutletState { id: plantName; screen: panel.screen; name: "label_plant_name" }
    OutletState { id: science; screen: panel.screen; name: "label_plant_science" }
    OutletState { id: light; screen: panel.screen; name: "label_plant_light" }
    OutletState { id: advice; screen: panel.screen; name: "label_plant_text" }
    OutletState { id: retry; screen: panel.screen; name: "m_buttonRetry" }
    OutletState { id: intensity; screen: panel.screen; name: "labelIntensity" }
    OutletState { id: lux; screen: panel.screen; name: "labelLux" }

    // The parts that are not empty, one after the other.
    function joined(parts) {
        let said = "";
        for (const part of parts) {
            if (part.trim().length === 0) continue;
            said += (said.length > 0 ? ", " : "") + part;
        }
        return said;
    }

    // A screen reader says the reading once, when a result appears: the
    // name changes with each result and stays put while it is on display
    // (the camera's frames do not reach it while measuring).
    Item {
        objectName: "resultAnnouncement"
        readonly property string reading: retry.shown
            ? panel.joined([intensity.text, lux.text, plantName.shown ? plantName.text : ""]) : ""
        visible: reading.length > 0
        width: 1
        height: 1
        Accessible.role: Accessible.AlertMessage
        Accessible.name: reading
    }

    Rectangle {
        objectName: "m_separator"
        visible: separator.shown
        opacity: separator.alpha
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20 }
        height: 1
        color: Theme.faint
    }

    Flickable {
        id: flick
        objectName: "scrollview"
        visible: scroll.shown
        opacity: scroll.alpha
        anchors { left: parent.left; right: parent.right; top: parent.top
                  bottom: saveButton.visible ? saveButton.top : retryButton.top; bottomMargin: 10 }
        clip: true
        contentWidth: width
        contentHeight: textBlock.implicitHeight + 28
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        // The screen puts a new result back at the top: it hears where the
        // user scrolled, so each reset is a change the scroll area follows.
        // (A binding would break on the user's first scroll.)
        property bool following: false
        function follow() {
            if (contentY === scroll.offsetY) return;
            following = true;
            contentY = scroll.offsetY;
            following = false;
        }
        onContentYChanged: {
            if (!following && scroll.shown && contentY !== scroll.offsetY) Bridge.scroll("scrollview", contentY);
        }
        Connections {
            target: scroll
            function onOffsetYChanged() { flick.follow() }
            function onShownChanged() { flick.follow() }
        }
        Component.onCompleted: follow()

        Column {
            id: textBlock
            objectName: "result_text_view"
            visible: textView.shown
            opacity: textView.alpha
            x: 20
            y: 14
            width: flick.width - 40
            spacing: 6
            Text {
                objectName: "label_plant_name"
                width: parent.width
                visible: plantName.shown
                opacity: plantName.alpha
                wrapMode: Text.WordWrap
                text: plantName.text
                color: Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title + 2
                font.weight: Font.Bold
            }
            Text {
                objectName: "label_plant_science"
                width: parent.width
                visible: science.shown && science.text.length > 0
                opacity: science.alpha
                wrapMode: Text.WordWrap
                text: science.text
                color: Theme.muted
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                font.italic: true
            }
            Rectangle {
                visible: light.shown && light.text.length > 0
                radius: 11
                height: 24
                width: lightText.implicitWidth + 20
                color: Theme.greenSoft
                Text {
                    id: lightText
                    objectName: "label_plant_light"
                    anchors.centerIn: parent
                    opacity: light.alpha
                    text: light.text
                    color: Theme.greenDark
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.small + 1
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "label_plant_text"
                width: parent.width
                topPadding: 6
                visible: advice.shown
                opacity: advice.alpha
                wrapMode: Text.WordWrap
                text: advice.text
                color: Theme.ink
                lineHeight: 1.25
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
            }
        }
    }

    // Keeps the result in a spot of the journal: offered on every result (the
    // window mode's live one too), and saying where it went once it is kept.
    // (The screen's share button does nothing, so it is not drawn.)
    PillButton {
        id: saveButton
        objectName: "saveToSpotButton"
        // What the result offers: {savable, savedTo}.
        readonly property var result: Bridge.measureResult
        readonly property string savedTo: result.savedTo || ""
        visible: result.savable === true
        opacity: retry.shown ? retry.alpha : 1
        anchors { horizontalCenter: parent.horizontalCenter
                  bottom: retryButton.visible ? retryButton.top : parent.bottom
                  bottomMargin: retryButton.visible ? 8 : 16 }
        // Wider than Retry where a language needs it: it has the row to itself.
        width: Math.min(parent.width - 40, Math.max(240, implicitWidth))
        implicitHeight: 44
        outline: savedTo.length > 0
        text: savedTo.length > 0
              ? L10n.fill(L10n.tr("✓ Saved to {name}", "Result - button after saving; {name} is the spot's name"),
                          { "name": savedTo })
              : "📍 " + L10n.tr("Save to spot", "Result - button: keep the reading in the spots journal")
        onClicked: Bridge.tap("onSaveToSpot:")
        Accessible.name: savedTo.length > 0 ? L10n.fill(L10n.tr("✓ Saved to {name}", "Result - button after saving; {name} is the spot's name"),
                                                        { "name": savedTo })
                                            : L10n.tr("Save to spot", "Result - button: keep the reading in the spots journal")
    }

    PillButton {
        id: retryButton
        objectName: "m_buttonRetry"
        visible: retry.shown
        opacity: retry.alpha
        enabled: retry.enabled
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
        width: Math.min(parent.width - 150, 240)
        outline: true
        text: retry.title.length > 0 ? retry.title : L10n.tr("Measure again")
        onClicked: Bridge.tap("m_buttonRetry")
    }
}
