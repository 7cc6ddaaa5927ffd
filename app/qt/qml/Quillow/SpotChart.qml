pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quillow.Host

// A spot's light per day or week: one bar per period from its lowest to its
// highest reading with the mean marked across it, on a value axis from zero
// in round steps, a line through the means, the periods' dates below. A
// period without readings stays empty and breaks the line. More periods than
// fit scroll sideways, the latest in view.
Item {
    id: chart
    // One entry per period; a low, mean or high is null for a period without readings.
    property var labels: []
    property var lows: []
    property var means: []
    property var highs: []
    property string unit: ""

    readonly property int count: Math.min(labels.length, lows.length, means.length, highs.length)
    function measured(index) {
        return chart.isNumber(chart.lows[index]) && chart.isNumber(chart.means[index]) && chart.isNumber(chart.highs[index]);
    }
    function isNumber(value) { return typeof value === "number" && isFinite(value) }
    readonly property real highest: {
        let top = 0;
        for (let i = 0; i < chart.count; ++i) {
            if (chart.measured(i)) top = Math.max(top, chart.highs[i]);
        }
        return top;
    }
    // About four steps of 1, 2 or 5 times a power of ten, never below 1.
    readonly property real step: {
        const raw = Math.max(highest, 1) / 4;
        const magnitude = Math.pow(10, Math.floor(Math.log(raw) / Math.LN10));
        for (const factor of [1, 2, 5, 10]) {
            if (factor * magnitude >= raw) return Math.max(1, factor * magnitude);
        }
        return Math.max(1, 10 * magnitude);
    }
    readonly property int steps: Math.max(1, Math.ceil(Math.max(highest, 1) / step))
    readonly property real ceiling: steps * step

    readonly property real axisWidth: Math.max(24, axisMetrics.advanceWidth + 8)
    readonly property real dateHeight: 22
    readonly property real plotHeight: Math.max(40, height - dateHeight - unitText.height - 4)
    // A period's room: a week's worth fills the width; more scroll.
    readonly property real slot: Math.max(24, (width - axisWidth) / Math.max(7, count))
    readonly property real barWidth: Math.min(22, slot * 0.56)
    // Every how many periods a date fits under its bar.
    readonly property int labelStride: Math.max(1, Math.ceil((dateMetrics.advanceWidth + 8) / slot))

    function yOf(value) { return chart.plotHeight * (1 - Math.max(0, Math.min(value, chart.ceiling)) / chart.ceiling) }
    function tickText(value) { return L10n.number(Math.round(value)) }
    // The means' points, at the middle of each period: one line for each run
    // of two or more measured periods in a row.
    readonly property var trendRuns: {
        const runs = [];
        let run = [];
        for (let i = 0; i <= chart.count; ++i) {
            if (i < chart.count && chart.measured(i)) {
                run.push(Qt.point((i + 0.5) * chart.slot, chart.yOf(chart.means[i])));
                continue;
            }
            if (run.length > 1) runs.push(run);
            run = [];
        }
        return runs;
    }

    implicitHeight: 220

    // What a screen reader says for the picture: how many periods from
    // when to when, and the range of their means.
    readonly property string summary: {
        if (count === 0) return "";
        let lowest = Number(means[0]);
        let highestMean = lowest;
        for (let i = 1; i < count; ++i) {
            lowest = Math.min(lowest, Number(means[i]));
            highestMean = Math.max(highestMean, Number(means[i]));
        }
        return L10n.fill(L10n.trn("Chart of {count} period, {first} to {last}: means from {lowest} to {highest} {unit}.",
                                  "Chart of {count} periods, {first} to {last}: means from {lowest} to {highest} {unit}.",
                                  count, "Spot page - the chart read out by a screen reader; {first} and {last} are the periods' dates"),
                         { first: String(labels[0]), last: String(labels[count - 1]), lowest: chart.tickText(lowest),
                           highest: chart.tickText(highestMean), unit: chart.unit });
    }
    Accessible.role: Accessible.Chart
    Accessible.name: chart.summary

    TextMetrics {
        id: axisMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.scaled(11)
        text: chart.tickText(chart.ceiling)
    }
    TextMetrics {
        id: dateMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.scaled(11)
        text: chart.count > 0 ? String(chart.labels[0]) : ""
    }

    Text {
        id: unitText
        objectName: "chartUnit"
        text: chart.unit
        font.family: Theme.fontFamily
        font.pixelSize: Theme.scaled(11)
        font.weight: Font.DemiBold
        color: Theme.muted
    }

    // The value axis: a line and a number at each step.
    Item {
        id: plot
        anchors { left: parent.left; right: parent.right; top: unitText.bottom; topMargin: 4 }
        height: chart.plotHeight
        Repeater {
            model: chart.steps + 1
            delegate: Item {
                id: tick
                required property int index
                readonly property real value: index * chart.step
                width: plot.width
                y: chart.yOf(value)
                Rectangle {
                    x: chart.axisWidth
                    width: plot.width - chart.axisWidth
                    height: 1
                    color: tick.index === 0 ? Theme.muted : Theme.faint
                }
                Text {
                    objectName: "chartTick_" + tick.index
                    x: chart.axisWidth - 6 - width
                    y: -height / 2
                    text: chart.tickText(tick.value)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.scaled(11)
                    color: Theme.muted
                }
            }
        }
    }

    // The periods, scrolled so the latest shows; only those in view (and a
    // little beyond) are made, so years of days open as fast as a week.
    ListView {
        id: bars
        objectName: "chartBars"
        anchors { left: parent.left; leftMargin: chart.axisWidth; right: parent.right; top: plot.top; bottom: parent.bottom }
        orientation: ListView.Horizontal
        model: chart.count
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Room at the ends for a date wider than its period.
        leftMargin: Math.max(0, (dateMetrics.advanceWidth - chart.slot) / 2)
        rightMargin: leftMargin
        function showLatest() { if (chart.count > 0) positionViewAtEnd() }
        onCountChanged: showLatest()
        onWidthChanged: showLatest()
        ScrollIndicator.horizontal: ScrollIndicator {}

        // How the light went from one period to the next, under the bars
        // and scrolled with them.
        Shape {
            objectName: "chartTrend"
            parent: bars.contentItem
            // Where the first period is, made or not.
            x: bars.originX
            z: -1
            visible: chart.trendRuns.length > 0
            width: chart.count * chart.slot
            height: chart.plotHeight
            ShapePath {
                strokeColor: Theme.green
                strokeWidth: 1.5
                fillColor: "transparent"
                joinStyle: ShapePath.RoundJoin
                PathMultiline { paths: chart.trendRuns }
            }
        }

        delegate: Item {
            id: period
            required property int index
            readonly property bool measured: chart.measured(index)
            readonly property real low: measured ? chart.lows[index] : 0
            readonly property real mean: measured ? chart.means[index] : 0
            readonly property real high: measured ? chart.highs[index] : 0
            width: chart.slot
            height: bars.height
            // From the lowest to the highest reading of the period.
            Rectangle {
                objectName: "chartBar_" + period.index
                visible: period.measured
                anchors.horizontalCenter: parent.horizontalCenter
                readonly property real from: chart.yOf(period.high)
                readonly property real to: chart.yOf(period.low)
                width: chart.barWidth
                // A period of one reading is a short capsule around it.
                height: Math.max(width * 0.6, to - from)
                y: (from + to - height) / 2
                radius: width / 2
                color: Theme.greenSoft
                border.color: Theme.green
                border.width: 1
            }
            // The mean across it.
            Rectangle {
                objectName: "chartMean_" + period.index
                visible: period.measured
                anchors.horizontalCenter: parent.horizontalCenter
                width: chart.barWidth + 8
                height: 3
                radius: 1.5
                y: chart.yOf(period.mean) - 1.5
                color: Theme.greenDark
            }
            Text {
                objectName: "chartLabel_" + period.index
                visible: (chart.count - 1 - period.index) % chart.labelStride === 0
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: chart.plotHeight + 5 }
                text: String(chart.labels[period.index])
                font.family: Theme.fontFamily
                font.pixelSize: Theme.scaled(11)
                color: Theme.muted
            }
        }
    }
}
