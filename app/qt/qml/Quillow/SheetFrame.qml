import QtQuick

// Where a sheet lays out its content. In a phone-wide window it is the whole
// window, as on the phone; in a wide one a card of phone width in the middle,
// so lines and buttons do not stretch across the screen.
Item {
    id: frame
    default property alias content: card.data
    // Wider than this, the sheet becomes a card.
    readonly property int wideFrom: 600
    readonly property bool wide: parent ? parent.width > frame.wideFrom : false
    anchors.fill: parent

    // Tab and Back-tab go round the sheet's own controls, never on to a
    // screen lying beneath it: a control takes Tab itself and moves along the
    // window's focus chain, so a guard at either end of the sheet sends the
    // keyboard round to the other end.
    Item {
        id: startGuard
        activeFocusOnTab: true
        Accessible.ignored: true
        onActiveFocusChanged: if (startGuard.activeFocus) endGuard.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    }
    Rectangle {
        id: card
        objectName: "sheetCard"
        anchors.centerIn: parent
        width: frame.wide ? 440 : frame.width
        height: frame.wide ? Math.min(frame.height - 64, 760) : frame.height
        radius: frame.wide ? Theme.radius + 6 : 0
        color: Theme.background
        border.width: frame.wide ? 1 : 0
        border.color: Theme.faint
        clip: frame.wide
    }
    Item {
        id: endGuard
        activeFocusOnTab: true
        Accessible.ignored: true
        onActiveFocusChanged: if (endGuard.activeFocus) startGuard.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    }
}
