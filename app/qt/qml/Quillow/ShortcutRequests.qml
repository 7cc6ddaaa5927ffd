pragma Singleton
import QtQuick

// What an app-wide shortcut asks of a scene that may not be made yet: the
// tab bar raises the request and shows the scene's tab, and the scene takes
// the request (and lowers it) when it is made or, if it was there, at once.
QtObject {
    // Ctrl+F: the plant list puts the keyboard in its search field.
    property bool searchPlants: false
    // Ctrl+O: the measurement screen opens its photo dialog.
    property bool openPhoto: false
}
