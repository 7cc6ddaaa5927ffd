import QtQuick

// The boot screen is empty: it only decides where the app starts.
Rectangle {
    required property string screenClass
    objectName: "bootScene"
    color: Theme.background
}
