import QtQuick
import Quillow.Host

// The banner that names the detection mode over the result.
Rectangle {
    id: banner
    required property string screen

    OutletState { id: selected; screen: banner.screen; name: "viewModeSelected" }
    OutletState { id: leafLabel; screen: banner.screen; name: "viewMode_label_leaf" }
    OutletState { id: windowLabel; screen: banner.screen; name: "viewMode_label_window" }
    OutletState { id: paperLabel; screen: banner.screen; name: "viewMode_label_paper" }

    objectName: "viewModeSelected"
    visible: selected.shown && opacity > 0
    opacity: selected.alpha
    height: 36
    radius: 18
    width: row.implicitWidth + 28
    color: Theme.accent

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Text {
            objectName: "viewMode_label_leaf"
            visible: leafLabel.shown
            text: leafLabel.text.length > 0 ? leafLabel.text : L10n.tr("🍃 Leaf mode")
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body - 1
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "viewMode_label_window"
            visible: windowLabel.shown
            text: windowLabel.text.length > 0 ? windowLabel.text : L10n.tr("🪟 Window mode")
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body - 1
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "viewMode_label_paper"
            visible: paperLabel.shown
            text: paperLabel.text.length > 0 ? paperLabel.text : L10n.tr("📄 Paper mode")
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body - 1
            font.weight: Font.DemiBold
        }
    }
}
