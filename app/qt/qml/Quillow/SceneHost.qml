import QtQuick

// Shows the scene of one screen, chosen by its class name.
Loader {
    id: host
    property string hostedClass

    function sceneFor(name) {
        switch (name) {
        case "BootController": return "BootScene.qml";
        case "WelcomeController": return "WelcomeScene.qml";
        case "WhatsNewController": return "WhatsNewScene.qml";
        case "InfoController": return "InfoScene.qml";
        case "PlantDetailViewController": return "PlantDetailScene.qml";
        case "ImageCreditsController": return "ImageCreditsScene.qml";
        case "SuggestionController": return "SuggestionScene.qml";
        case "MyTableViewController": return "PlantListScene.qml";
        case "UITabBarController": return "TabsScene.qml";
        case "ViewController": return "MeasureScene.qml";
        }
        return "PlaceholderScene.qml";
    }

    objectName: "scene_" + hostedClass
    source: sceneFor(hostedClass)
    onLoaded: item.screenClass = hostedClass
}
