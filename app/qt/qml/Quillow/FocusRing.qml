import QtQuick

// The mark of the control the keyboard is on: an outline just outside
// its parent, shown only while the parent holds the active focus, so a
// mouse user never sees it.
Rectangle {
    id: ring
    // How far the outline stands off the control's edge.
    property int gap: 3
    // Whether to show: by default while the parent holds the keyboard.
    property bool shown: parent ? parent.activeFocus : false
    anchors { fill: parent; margins: -ring.gap }
    visible: ring.shown
    radius: Theme.radius
    color: "transparent"
    border.width: Theme.focusRingWidth
    border.color: Theme.focusRing
    z: 100
    Accessible.ignored: true

    // A control reached by keys scrolls into view in the nearest
    // scrolling page holding it.
    onShownChanged: if (ring.shown) ring.bringIntoView()
    function bringIntoView() {
        for (let up = ring.parent ? ring.parent.parent : null; up; up = up.parent) {
            if (up["contentY"] === undefined || up["contentHeight"] === undefined || up["contentItem"] === undefined) continue;
            // A list keeps its current row in view itself.
            if (up["currentIndex"] !== undefined) return;
            const page = up;
            const top = ring.mapToItem(page["contentItem"], 0, 0).y;
            const bottom = top + ring.height;
            const view = page.height;
            let y = page["contentY"];
            if (top < y) y = top - 8;
            else if (bottom > y + view) y = bottom - view + 8;
            page["contentY"] = Math.max(0, Math.min(y, Math.max(0, page["contentHeight"] - view)));
            return;
        }
    }
}
