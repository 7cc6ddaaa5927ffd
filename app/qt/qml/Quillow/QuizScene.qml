pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// The plant quiz. Bottom to top: the question (the plant's name, three
// pictures with their marks, the score and Quit), the plain cover laid over
// it during transitions (`emptyView`), the level intro (`beforeLevelView`),
// the end of a level (`completeView`) and the welcome view with the levels.
// Each view shows while its outlet is not hidden and not transparent, and
// fades as the screen timed it. Keys 1, 2 and 3 choose a picture.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "quizScene"
    color: Theme.background

    OutletState { id: welcome; screen: scene.screenClass; name: "welcomeView" }
    OutletState { id: welcomeTitle; screen: scene.screenClass; name: "welcomeLabelTitle" }
    OutletState { id: welcomeText; screen: scene.screenClass; name: "welcomeLabelText" }
    OutletState { id: startButton; screen: scene.screenClass; name: "welcomeButtonStart" }
    OutletState { id: resumeButton; screen: scene.screenClass; name: "welcomeButtonResume" }
    OutletState { id: cover; screen: scene.screenClass; name: "emptyView" }
    OutletState { id: intro; screen: scene.screenClass; name: "beforeLevelView" }
    OutletState { id: introTitle; screen: scene.screenClass; name: "beforeLabel" }
    OutletState { id: introObjective; screen: scene.screenClass; name: "beforeLevel_labelObjective" }
    OutletState { id: introRatio; screen: scene.screenClass; name: "beforeLevel_label_Ratio" }
    OutletState { id: introLuck; screen: scene.screenClass; name: "beforeLevel_Goodluck" }
    OutletState { id: asked; screen: scene.screenClass; name: "feedbackLabel" }
    OutletState { id: score; screen: scene.screenClass; name: "labelScore" }
    OutletState { id: quit; screen: scene.screenClass; name: "quitButton" }
    OutletState { id: complete; screen: scene.screenClass; name: "completeView" }
    OutletState { id: completeTitle; screen: scene.screenClass; name: "completeLabelTitle" }
    OutletState { id: completeScore; screen: scene.screenClass; name: "completeLabelScore" }
    OutletState { id: completeTarget; screen: scene.screenClass; name: "completeLabelTarget" }
    OutletState { id: completeMessage; screen: scene.screenClass; name: "completeLabelMessage" }
    OutletState { id: continueButton; screen: scene.screenClass; name: "completeButtonContinue" }
    OutletState { id: shareButton; screen: scene.screenClass; name: "completeButtonShare" }
    OutletState { id: levelsButton; screen: scene.screenClass; name: "completeButtonLevels" }
    OutletState { id: right1; screen: scene.screenClass; name: "viewR1" }
    OutletState { id: right2; screen: scene.screenClass; name: "viewR2" }
    OutletState { id: right3; screen: scene.screenClass; name: "viewR3" }

    readonly property bool welcomeShown: welcome.shown && welcome.alpha > 0
    readonly property bool coverShown: cover.shown && cover.alpha > 0
    readonly property bool introShown: intro.shown && intro.alpha > 0
    readonly property bool completeShown: complete.shown && complete.alpha > 0
    // The question is in front: nothing lies over it.
    readonly property bool questionInFront: !welcomeShown && !coverShown && !introShown && !completeShown
    // An answer is on show (the right picture is always marked): the
    // pictures take no choice until the next question.
    function markShown(mark) { return mark.shown && mark.alpha > 0 }
    readonly property bool answerShown: markShown(right1) || markShown(right2) || markShown(right3)
    readonly property bool choosing: questionInFront && !answerShown

    function choose(number) { Bridge.tap("bImage" + number) }

    // Rich text for `plain` with its emoji in the colour emoji font: the
    // interface font has black-and-white faces of some (😃) that would win.
    function withColourEmoji(plain) {
        let html = "";
        let inEmoji = false;
        for (const ch of plain) {
            const code = ch.codePointAt(0);
            const emoji = code >= 0x1F000 || (code >= 0x2600 && code <= 0x27BF) || code === 0xFE0F || code === 0x200D;
            if (emoji !== inEmoji) {
                html += emoji ? "<span style=\"font-family:'Noto Color Emoji'\">" : "</span>";
                inEmoji = emoji;
            }
            html += ch === "&" ? "&amp;" : ch === "<" ? "&lt;" : ch === ">" ? "&gt;" : ch === "\n" ? "<br>" : ch;
        }
        return inEmoji ? html + "</span>" : html;
    }

    Shortcut { sequence: "1"; enabled: scene.visible && scene.choosing && Bridge.screen === scene.screenClass; onActivated: scene.choose(1) }
    Shortcut { sequence: "2"; enabled: scene.visible && scene.choosing && Bridge.screen === scene.screenClass; onActivated: scene.choose(2) }
    Shortcut { sequence: "3"; enabled: scene.visible && scene.choosing && Bridge.screen === scene.screenClass; onActivated: scene.choose(3) }
    // Escape leaves the question, as its Quit button does.
    Shortcut {
        sequence: "Escape"
        enabled: scene.visible && scene.questionInFront && quit.shown && quit.alpha > 0 && Bridge.screen === scene.screenClass
        onActivated: Bridge.tap("quitButton")
    }

    // The question ----------------------------------------------------------
    Item {
        id: question
        objectName: "quizQuestion"
        anchors.fill: parent

        BackButton {
            id: quitControl
            objectName: "quitButton"
            anchors { left: parent.left; top: parent.top; margins: 16 }
            visible: quit.shown && quit.alpha > 0
            opacity: quit.alpha
            text: quit.title
            onClicked: Bridge.tap("quitButton")
        }

        Rectangle {
            anchors { right: parent.right; top: parent.top; margins: 16 }
            visible: score.shown && score.alpha > 0 && score.text.length > 0
            opacity: score.alpha
            height: 36
            width: scoreText.implicitWidth + 28
            radius: height / 2
            color: Theme.greenSoft
            Text {
                id: scoreText
                objectName: "labelScore"
                anchors.centerIn: parent
                text: score.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                font.weight: Font.DemiBold
                color: Theme.greenDark
            }
        }

        Column {
            id: prompt
            anchors { left: parent.left; right: parent.right; top: quitControl.bottom; margins: 24; topMargin: 14 }
            spacing: 4
            Text {
                objectName: "quizPrompt"
                width: parent.width
                visible: askedText.visible
                horizontalAlignment: Text.AlignHCenter
                text: L10n.tr("Find the picture of", "Quiz question - above the name of the plant to find")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                color: Theme.muted
            }
            Text {
                id: askedText
                objectName: "feedbackLabel"
                width: parent.width
                visible: asked.shown && asked.alpha > 0 && asked.text.length > 0
                opacity: asked.alpha
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: asked.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headline - 2
                font.weight: Font.Bold
                color: Theme.greenDark
            }
        }

        // The three pictures: in a row when three fit side by side, else in
        // a column; each as large as its share of the room allows, never
        // wider than 5:4.
        Item {
            id: board
            objectName: "quizBoard"
            anchors { left: parent.left; right: parent.right; top: prompt.bottom; bottom: parent.bottom
                      leftMargin: 24; rightMargin: 24; topMargin: 18; bottomMargin: 20 }

            readonly property real gap: 14
            readonly property real minimumPicture: 180
            readonly property bool inRow: width >= 3 * minimumPicture + 2 * gap
            readonly property real cellWidth: inRow ? (width - 2 * gap) / 3 : width
            readonly property real cellHeight: inRow ? height : (height - 2 * gap) / 3
            readonly property real side: Math.max(0, Math.min(cellWidth, cellHeight))
            readonly property real pictureWidth: Math.min(cellWidth, side * 1.25)
            readonly property real pictureHeight: side
            readonly property real spanWidth: inRow ? 3 * pictureWidth + 2 * gap : pictureWidth
            readonly property real spanHeight: inRow ? pictureHeight : 3 * pictureHeight + 2 * gap

            Repeater {
                model: 3
                delegate: QuizPicture {
                    required property int index
                    screen: scene.screenClass
                    number: index + 1
                    live: scene.choosing
                    width: board.pictureWidth
                    height: board.pictureHeight
                    x: (board.width - board.spanWidth) / 2 + (board.inRow ? index * (board.pictureWidth + board.gap) : 0)
                    y: (board.height - board.spanHeight) / 2 + (board.inRow ? 0 : index * (board.pictureHeight + board.gap))
                    onChosen: scene.choose(number)
                }
            }
        }
    }

    // The plain cover over the question while it changes ----------------------
    Rectangle {
        objectName: "emptyView"
        anchors.fill: parent
        z: 1
        visible: scene.coverShown
        opacity: cover.alpha
        color: Theme.background
        MouseArea { anchors.fill: parent }
    }

    // The level intro ------------------------------------------------------------
    Rectangle {
        objectName: "beforeLevelView"
        anchors.fill: parent
        z: 2
        visible: scene.introShown
        opacity: intro.alpha
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.glow }
            GradientStop { position: 0.7; color: Theme.background }
        }
        MouseArea { anchors.fill: parent }

        Column {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 32 }
            spacing: 10
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "🌱"
                font.pixelSize: Theme.scaled(72)
            }
            Text {
                objectName: "beforeLabel"
                width: parent.width
                visible: introTitle.shown && introTitle.alpha > 0
                opacity: introTitle.alpha
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: introTitle.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.scaled(52)
                font.weight: Font.Bold
                color: Theme.greenDark
            }
            IntroLine { objectName: "beforeLevel_labelObjective"; outlet: introObjective }
            IntroLine { objectName: "beforeLevel_label_Ratio"; outlet: introRatio }
            IntroLine { objectName: "beforeLevel_Goodluck"; outlet: introLuck }
        }
    }

    // The end of a level ---------------------------------------------------------
    Rectangle {
        objectName: "completeView"
        anchors.fill: parent
        z: 3
        visible: scene.completeShown
        opacity: complete.alpha
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.glow }
            GradientStop { position: 0.6; color: Theme.background }
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            id: completeScroll
            anchors.fill: parent
            contentHeight: Math.max(height, completeCard.height + 48)
            interactive: contentHeight > height
            clip: true

            Rectangle {
                id: completeCard
                width: Math.min(completeScroll.width - 40, 440)
                height: completeColumn.implicitHeight + 56
                x: (completeScroll.width - width) / 2
                y: Math.max(24, (completeScroll.height - height) / 2)
                radius: Theme.radius + 6
                color: Theme.surface
                border.width: 1
                border.color: Theme.faint

                Column {
                    id: completeColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 28 }
                    spacing: 12
                    Text {
                        objectName: "completeLabelTitle"
                        width: parent.width
                        visible: completeTitle.shown && completeTitle.alpha > 0
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: completeTitle.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.title + 2
                        font.weight: Font.Bold
                        color: Theme.greenDark
                    }
                    Text {
                        objectName: "completeLabelScore"
                        width: parent.width
                        visible: completeScore.shown && completeScore.alpha > 0
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: completeScore.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.headline
                        font.weight: Font.Bold
                        color: Theme.ink
                    }
                    Text {
                        objectName: "completeLabelTarget"
                        width: parent.width
                        visible: completeTarget.shown && completeTarget.alpha > 0
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: completeTarget.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.body
                        color: Theme.muted
                    }
                    Rectangle {
                        id: messageBox
                        // The message as the screen wrote it; drawn with its
                        // emoji in colour.
                        readonly property string text: completeMessage.text
                        objectName: "completeLabelMessage"
                        width: parent.width
                        height: messageText.implicitHeight + 24
                        visible: completeMessage.shown && completeMessage.alpha > 0 && text.trim().length > 0
                        radius: 12
                        color: Theme.greenSoft
                        Text {
                            id: messageText
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            lineHeight: 1.15
                            textFormat: Text.RichText
                            text: scene.withColourEmoji(messageBox.text)
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.body + 1
                            color: Theme.greenDark
                        }
                    }
                    Item { width: 1; height: 4 }
                    PillButton {
                        objectName: "completeButtonContinue"
                        width: parent.width
                        visible: continueButton.shown && continueButton.alpha > 0
                        enabled: continueButton.enabled
                        text: continueButton.title
                        onClicked: Bridge.tap("completeButtonContinue")
                    }
                    // Back to the levels and Share: side by side when both
                    // titles fit, else one above the other.
                    Grid {
                        id: completeButtons
                        width: parent.width
                        spacing: 12
                        readonly property real halfWidth: (width - spacing) / 2
                        readonly property bool sideBySide: levelsPill.visible && sharePill.visible
                            && Math.max(levelsPill.contentItem.implicitWidth, sharePill.contentItem.implicitWidth) + 40 <= halfWidth
                        columns: sideBySide ? 2 : 1
                        PillButton {
                            id: levelsPill
                            objectName: "completeButtonLevels"
                            width: completeButtons.sideBySide ? completeButtons.halfWidth : completeButtons.width
                            visible: levelsButton.shown && levelsButton.alpha > 0
                            enabled: levelsButton.enabled
                            outline: true
                            text: levelsButton.title
                            onClicked: Bridge.tap("completeButtonLevels")
                        }
                        PillButton {
                            id: sharePill
                            objectName: "completeButtonShare"
                            width: completeButtons.sideBySide ? completeButtons.halfWidth : completeButtons.width
                            visible: shareButton.shown && shareButton.alpha > 0
                            enabled: shareButton.enabled
                            outline: true
                            text: shareButton.title
                            onClicked: Bridge.tap("completeButtonShare")
                        }
                    }
                }
            }
        }
    }

    // The welcome view with the levels ---------------------------------------------
    Rectangle {
        objectName: "welcomeView"
        anchors.fill: parent
        z: 4
        visible: scene.welcomeShown
        opacity: welcome.alpha
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.glow }
            GradientStop { position: 0.45; color: Theme.background }
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            id: welcomeScroll
            anchors.fill: parent
            contentHeight: Math.max(height, welcomeColumn.implicitHeight + 2 * welcomeColumn.y)
            interactive: contentHeight > height
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: welcomeColumn
                // A short window drops the picture and tightens the grid, so
                // the levels and the buttons stay in view.
                readonly property bool compact: welcomeScroll.height < 640
                width: Math.min(welcomeScroll.width - 48, 460)
                x: (welcomeScroll.width - width) / 2
                y: Math.max(compact ? 16 : 24, (welcomeScroll.height - implicitHeight) / 2)
                spacing: compact ? 10 : 14

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !welcomeColumn.compact
                    text: "🪴"
                    font.pixelSize: Theme.scaled(56)
                }
                Text {
                    objectName: "welcomeLabelTitle"
                    width: parent.width
                    visible: welcomeTitle.shown && welcomeTitle.alpha > 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: welcomeTitle.text
                    font.family: Theme.fontFamily
                    font.pixelSize: welcomeColumn.compact ? Theme.headline - 4 : Theme.headline
                    font.weight: Font.Bold
                    color: Theme.greenDark
                }
                Text {
                    objectName: "welcomeLabelText"
                    width: parent.width
                    visible: welcomeText.shown && welcomeText.alpha > 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    lineHeight: 1.15
                    text: welcomeText.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.body
                    color: Theme.ink
                }
                Text {
                    objectName: "quizLevelsCaption"
                    width: parent.width
                    topPadding: welcomeColumn.compact ? 2 : 6
                    text: L10n.tr("Choose a level", "Quiz welcome view - above the grid of the nine levels")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.small + 1
                    font.weight: Font.DemiBold
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 0.6
                    color: Theme.muted
                }
                Grid {
                    id: levelGrid
                    objectName: "quizLevels"
                    columns: 3
                    spacing: welcomeColumn.compact ? 8 : 12
                    readonly property real tileWidth: (welcomeColumn.width - 2 * spacing) / 3
                    Repeater {
                        model: 9
                        delegate: LevelTile {
                            required property int index
                            level: index + 1
                            width: levelGrid.tileWidth
                            height: welcomeColumn.compact ? 52 : Math.min(84, Math.max(60, levelGrid.tileWidth * 0.62))
                        }
                    }
                }
                Item { width: 1; height: welcomeColumn.compact ? 0 : 2 }
                // Side by side when both titles fit, else one above the other.
                Grid {
                    id: welcomeButtons
                    width: parent.width
                    spacing: 12
                    readonly property int count: (startButton.shown ? 1 : 0) + (resumeButton.shown ? 1 : 0)
                    readonly property real halfWidth: (width - spacing) / 2
                    readonly property bool sideBySide: count === 2
                        && Math.max(startPill.contentItem.implicitWidth, resumePill.contentItem.implicitWidth) + 40 <= halfWidth
                    columns: sideBySide ? 2 : 1
                    PillButton {
                        id: startPill
                        objectName: "welcomeButtonStart"
                        visible: startButton.shown && startButton.alpha > 0
                        enabled: startButton.enabled
                        width: welcomeButtons.sideBySide ? welcomeButtons.halfWidth : welcomeButtons.width
                        text: startButton.title
                        onClicked: Bridge.tap("welcomeButtonStart")
                    }
                    PillButton {
                        id: resumePill
                        objectName: "welcomeButtonResume"
                        visible: resumeButton.shown && resumeButton.alpha > 0
                        enabled: resumeButton.enabled
                        // Dimmed while there is no saved level to resume.
                        opacity: enabled ? 1 : 0.4
                        outline: true
                        width: welcomeButtons.sideBySide ? welcomeButtons.halfWidth : welcomeButtons.width
                        text: resumeButton.title
                        onClicked: Bridge.tap("welcomeButtonResume")
                    }
                }
            }
        }
    }

    // A line of the intro under the level's name, shown at its outlet's alpha.
    component IntroLine: Text {
        property OutletState outlet
        width: parent.width
        visible: outlet !== null && outlet.shown && outlet.alpha > 0 && outlet.text.trim().length > 0
        opacity: outlet ? outlet.alpha : 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: outlet ? outlet.text : ""
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body + 1
        color: Theme.ink
    }

    // One level of the grid (`lN`): open levels are cards to click, the
    // furthest open one stands out, and a level still locked is greyed with
    // a padlock and takes no click.
    component LevelTile: AbstractButton {
        id: tile
        property int level: 1
        OutletState { id: levelButton; screen: scene.screenClass; name: "l" + tile.level }
        OutletState { id: nextButton; screen: scene.screenClass; name: tile.level < 9 ? "l" + (tile.level + 1) : "" }
        readonly property bool locked: !levelButton.enabled
        // The furthest level open: the one to play next.
        readonly property bool current: !locked && (tile.level === 9 || !nextButton.enabled)

        objectName: "l" + level
        visible: levelButton.shown && levelButton.alpha > 0
        enabled: !locked
        hoverEnabled: true
        onClicked: Bridge.tap("l" + tile.level)
        Accessible.role: Accessible.Button
        Accessible.name: L10n.tr("Level %1", "Quiz welcome view - a level's tile, for a screen reader; %1 its number").arg(levelButton.title || tile.level)
        Accessible.description: tile.locked ? L10n.tr("Locked", "Quiz welcome view - a level not yet open, for a screen reader")
                              : tile.current ? L10n.tr("The level to play next", "Quiz welcome view - the furthest open level, for a screen reader") : ""
        Keys.onReturnPressed: Bridge.tap("l" + tile.level)
        Keys.onEnterPressed: Bridge.tap("l" + tile.level)
        // The arrow keys move through the grid's open levels.
        Keys.onLeftPressed: tile.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        Keys.onRightPressed: tile.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        FocusRing { shown: tile.visualFocus; radius: Theme.radius + 3 }

        background: Rectangle {
            radius: Theme.radius
            color: tile.locked ? Theme.faint
                 : tile.current ? (tile.down ? Theme.greenDark : Theme.green)
                 : (tile.down ? Theme.greenSoft : tile.hovered ? Theme.background : Theme.surface)
            border.width: tile.locked ? 0 : 1
            border.color: tile.current ? Theme.greenDark : Theme.faint
        }
        contentItem: Item {
            Text {
                objectName: "l" + tile.level + "_title"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: tile.locked ? -8 : 0
                text: levelButton.title
                opacity: tile.locked ? 0.35 : 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.scaled(28)
                font.weight: Font.Bold
                color: tile.current ? Theme.textOnGreen : tile.locked ? Theme.muted : Theme.greenDark
            }
            Text {
                objectName: "l" + tile.level + "_lock"
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
                visible: tile.locked
                text: "🔒"
                font.family: "Noto Color Emoji"
                font.pixelSize: Theme.scaled(17)
                opacity: 0.8
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
