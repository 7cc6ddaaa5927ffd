import QtQuick

// A plant picture's stand-in: a leaf drawn in the colour of the plant's light need.
Rectangle {
    id: thumb
    property color leafColour: Theme.green
    radius: 10
    color: Qt.lighter(leafColour, 1.75)

    Canvas {
        anchors.fill: parent
        anchors.margins: parent.width * 0.14
        onPaint: {
            const ctx = getContext("2d");
            const w = width, h = height;
            ctx.reset();
            ctx.fillStyle = thumb.leafColour;
            ctx.beginPath();
            ctx.moveTo(w * 0.15, h * 0.9);
            ctx.bezierCurveTo(w * 0.05, h * 0.35, w * 0.45, h * 0.05, w * 0.92, h * 0.08);
            ctx.bezierCurveTo(w * 0.95, h * 0.55, w * 0.6, h * 0.95, w * 0.15, h * 0.9);
            ctx.fill();
            ctx.strokeStyle = Qt.darker(thumb.leafColour, 1.5);
            ctx.lineWidth = Math.max(1, w / 28);
            ctx.beginPath();
            ctx.moveTo(w * 0.08, h * 0.98);
            ctx.quadraticCurveTo(w * 0.45, h * 0.55, w * 0.86, h * 0.14);
            ctx.stroke();
        }
        onWidthChanged: requestPaint()
        Component.onCompleted: requestPaint()
    }
    onLeafColourChanged: children[0].requestPaint()
}
