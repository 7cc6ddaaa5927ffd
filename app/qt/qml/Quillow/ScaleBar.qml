pragma ComponentBehavior: Bound

import QtQuick
import Quillow.Host

// The light scale: the core's four bands over its span of class units (bounds at 550, 2700
// and 10000), the cursor the reading places, and the plant's need marker.
Item {
    id: lightScale
    required property string screen
    objectName: "scaleBar"
    implicitHeight: barItem.y + barItem.height + bandNames.height

    // The classes' bounds and names come from the core, so the scale and the
    // reading can never disagree.
    readonly property var bands: Bridge.scaleBands
    readonly property var bounds: bands.map(band => band.from).concat([bands[bands.length - 1].to])
    readonly property real span: bounds[bounds.length - 1]
    property var names: bands.map(band => band.name)
    // Narrow windows give the bar more of their width.
    readonly property real sideMargin: width < 360 ? 20 : 30
    readonly property int nameSize: 11
    readonly property real nameRowHeight: nameMetrics.height
    FontMetrics { id: nameMetrics; font.family: Theme.fontFamily; font.pixelSize: lightScale.nameSize }

    // A band's name; `room` is the width it may take, and a longer name
    // (another language, a narrow window) gets a slightly smaller type.
    component BandName: Text {
        id: bandName
        property int band
        property real room: Infinity
        objectName: "band_" + band
        text: lightScale.names[band]
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: Math.max(9, Math.min(lightScale.nameSize,
                                             Math.floor(lightScale.nameSize * room / Math.max(1, fullWidth.advanceWidth))))
        TextMetrics {
            id: fullWidth
            font.family: Theme.fontFamily
            font.pixelSize: lightScale.nameSize
            text: lightScale.names[bandName.band]
        }
    }

    OutletState { id: caption; screen: lightScale.screen; name: "m_storyLightMessStatic" }
    OutletState { id: bar; screen: lightScale.screen; name: "m_storyBar" }
    OutletState { id: cursor; screen: lightScale.screen; name: "m_storyCursor" }
    OutletState { id: cursorCon; screen: lightScale.screen; name: "m_storyCursorCon" }
    OutletState { id: bestLow; screen: lightScale.screen; name: "label_best_low" }
    OutletState { id: bestMed; screen: lightScale.screen; name: "label_best_med" }
    OutletState { id: bestHigh; screen: lightScale.screen; name: "label_best_high" }
    OutletState { id: arrowLow; screen: lightScale.screen; name: "arrow_best_low" }
    OutletState { id: arrowMed; screen: lightScale.screen; name: "arrow_best_med" }
    OutletState { id: arrowHigh; screen: lightScale.screen; name: "arrow_best_high" }
    // "Your plant" only while the result names the plant (the window mode's
    // live result names none, so its marker would point at nothing).
    OutletState { id: plantText; screen: lightScale.screen; name: "result_text_view" }

    // Model points to scene pixels: the model lays the bar out at its own width.
    readonly property real unit: bar.modelWidth > 0 ? barItem.width / bar.modelWidth : 1

    Text {
        id: captionText
        objectName: "m_storyLightMessStatic"
        anchors { left: parent.left; right: parent.right; top: parent.top
                  leftMargin: lightScale.sideMargin; rightMargin: lightScale.sideMargin }
        visible: caption.shown
        opacity: caption.alpha
        text: caption.text.length > 0 ? caption.text : L10n.tr("Light at this spot")
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: Theme.small
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 0.8
    }

    Item {
        id: barItem
        objectName: "m_storyBar"
        anchors { left: parent.left; right: parent.right
                  leftMargin: lightScale.sideMargin; rightMargin: lightScale.sideMargin }
        y: 46
        height: 12
        visible: bar.shown
        opacity: bar.alpha

        Row {
            anchors.fill: parent
            Repeater {
                model: 4
                delegate: Rectangle {
                    required property int index
                    width: barItem.width * (lightScale.bounds[index + 1] - lightScale.bounds[index]) / lightScale.span
                    height: barItem.height
                    color: Theme.bandColours[index]
                    radius: index === 0 || index === 3 ? 6 : 0
                    // Square off the inner corners of the rounded ends.
                    Rectangle {
                        visible: parent.index === 0 || parent.index === 3
                        width: parent.width / 2
                        height: parent.height
                        x: parent.index === 0 ? parent.width / 2 : 0
                        color: parent.color
                    }
                }
            }
        }
        // Band names under the bar, each centred on its band. The darkest band
        // is far too narrow for any name: its name sits on a second row, tied
        // to the band by an elbow leader, so no name ever lands under a
        // neighbour's stretch of the bar (where the cursor may stand).
        Item {
            id: bandNames
            objectName: "bandNames"
            y: barItem.height
            width: barItem.width
            height: lightScale.nameRowHeight * 2 + 10

            function startOf(band) { return barItem.width * lightScale.bounds[band] / lightScale.span; }
            function endOf(band) { return barItem.width * lightScale.bounds[band + 1] / lightScale.span; }
            function centreOf(band) { return (startOf(band) + endOf(band)) / 2; }

            // The leader: down from the middle of the band, then right to its name.
            readonly property real leaderX: Math.round(centreOf(0))
            Rectangle {
                objectName: "band_0_leader"
                x: bandNames.leaderX
                y: 2
                width: 1
                height: name0.y + name0.height / 2 - y
                color: Theme.muted
                Rectangle {
                    anchors { left: parent.left; bottom: parent.bottom }
                    width: name0.x - parent.x - 2
                    height: 1
                    color: Theme.muted
                }
            }
            BandName {
                id: name0
                band: 0
                x: bandNames.leaderX + 6
                y: lightScale.nameRowHeight + 6
            }
            BandName {
                band: 1
                // Centred on its band, clear of the leader that runs past it.
                x: Math.max(bandNames.leaderX + 4, bandNames.centreOf(1) - width / 2)
                y: 5
                room: bandNames.endOf(1) - bandNames.leaderX - 4
            }
            BandName {
                band: 2
                x: bandNames.centreOf(2) - width / 2
                y: 5
                room: bandNames.endOf(2) - bandNames.startOf(2)
            }
            BandName {
                band: 3
                x: Math.min(bandNames.width - width, bandNames.centreOf(3) - width / 2)
                y: 5
                room: bandNames.endOf(3) - bandNames.startOf(3)
            }
        }

        // The plant's need: an arrow over its band with a short caption.
        Repeater {
            model: [
                { label: bestLow, arrow: arrowLow, band: 1, name: "low" },
                { label: bestMed, arrow: arrowMed, band: 2, name: "med" },
                { label: bestHigh, arrow: arrowHigh, band: 3, name: "high" }
            ]
            delegate: Item {
                required property var modelData
                readonly property real start: barItem.width * lightScale.bounds[modelData.band] / lightScale.span
                readonly property real end: barItem.width * lightScale.bounds[modelData.band + 1] / lightScale.span
                x: (start + end) / 2
                y: -4
                Text {
                    objectName: "arrow_best_" + parent.modelData.name
                    visible: parent.modelData.arrow.shown && plantText.shown
                    opacity: parent.modelData.arrow.alpha
                    anchors { horizontalCenter: parent.left; bottom: parent.top }
                    text: "▼"
                    color: Theme.greenDark
                    font.pixelSize: Theme.scaled(12)
                }
                Text {
                    objectName: "label_best_" + parent.modelData.name
                    visible: parent.modelData.label.shown && plantText.shown
                    opacity: parent.modelData.label.alpha
                    anchors { horizontalCenter: parent.left; bottom: parent.top; bottomMargin: 14 }
                    text: parent.modelData.label.text.length > 0 ? parent.modelData.label.text : L10n.tr("🌿 your plant")
                    color: Theme.greenDark
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.scaled(11)
                    font.weight: Font.DemiBold
                }
            }
        }

        Rectangle {
            id: cursorItem
            objectName: "m_storyCursor"
            visible: cursor.shown
            opacity: cursor.alpha
            width: 20 * lightScale.unit
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.surface
            border.color: Theme.ink
            border.width: 3
            // Hidden, it would still move with every frame and make the
            // window draw again for nothing: it follows only while shown.
            Binding on x {
                when: cursor.shown
                value: cursorCon.constant * lightScale.unit
                restoreMode: Binding.RestoreNone
            }
        }
    }
}
