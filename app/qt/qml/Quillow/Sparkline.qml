pragma ComponentBehavior: Bound

import QtQuick
import Quillow.Host

// A spot's last days at a glance: one small bar a day, its height the day's
// median against the highest of them; a day without readings is a dot.
Item {
    id: spark
    // One value a day, oldest first; null for a day without readings.
    required property var values
    property color colour: Theme.green

    readonly property real highest: values.reduce(function (a, b) { return b === null ? a : Math.max(a, b) }, 0)
    readonly property int days: values.length
    readonly property real barWidth: days > 0 ? Math.max(2, Math.floor(width / days) - 2) : 0

    implicitWidth: 98
    implicitHeight: 22
    // The row it sits in reads out the reading; the bars are a picture of it.
    Accessible.ignored: true

    Repeater {
        model: spark.days
        delegate: Rectangle {
            required property int index
            readonly property var day: spark.values[index]
            readonly property bool measured: typeof day === "number" && isFinite(day)
            readonly property real value: measured ? day : 0
            objectName: "sparkBar_" + index
            x: index * (spark.barWidth + 2)
            width: spark.barWidth
            radius: Math.min(2, width / 2)
            height: measured ? Math.max(3, spark.height * (spark.highest > 0 ? value / spark.highest : 0)) : 3
            y: spark.height - height
            color: measured ? spark.colour : Theme.faint
        }
    }
}
