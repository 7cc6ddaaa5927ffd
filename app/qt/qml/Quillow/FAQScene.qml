import QtQuick

// The FAQ tab: a navigation stack like the others, its topics at the root and
// an answer pushed over them, with the stack's own back button.
NavigationScene {
    screenClass: "FAQViewController"
    rootClass: "FaqRootTableViewController"
}
