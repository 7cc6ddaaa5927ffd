import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillow.Host

// The light simulator: the scene the simulated camera films.
Drawer {
    id: drawer
    objectName: "simulatorDrawer"
    edge: Qt.RightEdge
    width: Math.min(300, parent ? parent.width * 0.85 : 300)
    height: parent ? parent.height : 0
    interactive: CameraFeed.simulated
    background: Rectangle { color: Theme.surface }
    // The keyboard goes into the drawer while it is open; Escape closes it.
    focus: true
    onOpened: luxSlider.forceActiveFocus()

    // The slider runs over log10(lux): 1 to 150000 lux.
    readonly property real maxExponent: Math.log(150000) / Math.LN10

    function apply() {
        CameraFeed.setScene(Math.round(Math.pow(10, luxSlider.value)), lightBox.currentValue, targetBox.currentValue);
    }

    ColumnLayout {
        anchors { fill: parent; margins: 20 }
        spacing: 14
        Text {
            text: L10n.tr("Light simulator")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.title
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: L10n.tr("Change the scene the simulated camera sees.")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small + 1
            color: Theme.muted
        }
        Text {
            id: simulatorLux
            objectName: "simulatorLux"
            text: L10n.fill(L10n.tr("Illuminance: {lux} lux", "Desktop app, light simulator panel - simulated light level; {lux} is the number of lux"),
                            {lux: L10n.number(Math.round(CameraFeed.lux))})
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            color: Theme.ink
        }
        Slider {
            id: luxSlider
            objectName: "simulatorLuxSlider"
            Layout.fillWidth: true
            from: 0
            to: drawer.maxExponent
            value: Math.log(Math.max(1, CameraFeed.lux)) / Math.LN10
            onMoved: drawer.apply()
            Accessible.name: L10n.tr("Illuminance", "Desktop app, light simulator panel - the light level slider, for a screen reader")
            Accessible.description: simulatorLux.text
            FocusRing { shown: luxSlider.visualFocus }
        }
        Text { text: L10n.tr("Light colour"); font.family: Theme.fontFamily; font.pixelSize: Theme.body; color: Theme.ink }
        ComboBox {
            id: lightBox
            objectName: "simulatorLight"
            Layout.fillWidth: true
            textRole: "text"
            valueRole: "value"
            model: [
                { value: "white", text: L10n.tr("White") },
                { value: "blue", text: L10n.tr("Blue") },
                { value: "purple", text: L10n.tr("Purple") },
                { value: "red", text: L10n.tr("Red") }
            ]
            Component.onCompleted: currentIndex = Math.max(0, indexOfValue(CameraFeed.light))
            onActivated: drawer.apply()
            Accessible.name: L10n.tr("Light colour")
            FocusRing { shown: lightBox.visualFocus }
        }
        Text { text: L10n.tr("Camera aimed at"); font.family: Theme.fontFamily; font.pixelSize: Theme.body; color: Theme.ink }
        ComboBox {
            id: targetBox
            objectName: "simulatorTarget"
            Layout.fillWidth: true
            textRole: "text"
            valueRole: "value"
            model: [
                { value: "leaf", text: L10n.tr("A leaf") },
                { value: "paper", text: L10n.tr("White paper") },
                { value: "window", text: L10n.tr("The window") }
            ]
            Component.onCompleted: currentIndex = Math.max(0, indexOfValue(CameraFeed.target))
            onActivated: drawer.apply()
            Accessible.name: L10n.tr("Camera aimed at")
            FocusRing { shown: targetBox.visualFocus }
        }
        Item { Layout.fillHeight: true }
    }
}
