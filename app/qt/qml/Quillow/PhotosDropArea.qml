import QtQuick
import Quillow.Host

// Several photos or a folder dropped anywhere on the window open the Photos
// screen and read them. A single photo is left to the measurement screen,
// which measures it.
DropArea {
    id: drop
    objectName: "photosDropArea"

    function pathsOf(urls: list<url>): string {
        const paths = []
        for (let i = 0; i < urls.length; ++i)
            paths.push(decodeURIComponent(String(urls[i]).replace(/^file:\/\//, "")))
        return paths.join("\n")
    }

    onEntered: (drag) => {
        drag.accepted = drag.hasUrls && (drag.urls.length > 1 || !CameraFeed.isPhoto(String(drag.urls[0])))
    }
    onDropped: (dropped) => {
        if (!dropped.hasUrls) return
        if (Bridge.screen !== "PhotosViewController" && !Bridge.present("PhotosID")) return
        Bridge.tap("onImport:" + drop.pathsOf(dropped.urls))
        dropped.accept()
    }
}
