#pragma once

#include "photos/PhotoRow.h"
#include "platform/l10n/Locale.h"
#include "platform/ui/TableView.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillow::photos {

// The order the table shows its photos in.
enum class PhotoSort { Time, Name, Reading };

// One photo's row as the table shows it (texts already in the user's words).
struct PhotoRowTexts {
    std::string name;
    std::string taken;
    std::string reading;     // "600 Lux · Medium", or empty
    int lightClass = 0;      // 1..4, 0 without a reading
    std::string exposure;    // where the exposure came from
    std::string correction;  // the colour correction, when one applied
    std::string reason;      // why there is no reading
    std::string mode;        // "leaf", "window", "paper"
    std::string path;        // the file, for hosts that open it
    std::string thumbnail;   // the file again when it is a JPEG a host can draw small; else empty
    bool selected = false;
};

// The cell; its outlets carry a row's fields to hosts.
class PhotoRowCell : public platform::TableViewCell {
public:
    static constexpr const char* kIdentifier = "PhotoRowCell";
    PhotoRowCell() : TableViewCell(kIdentifier) {}
    platform::Label name{*this, "name"};
    platform::Label taken{*this, "taken"};
    platform::Label reading{*this, "reading"};
    platform::Label lightClass{*this, "lightClass"};
    platform::Label exposure{*this, "exposure"};
    platform::Label correction{*this, "correction"};
    platform::Label reason{*this, "reason"};
    platform::Label mode{*this, "mode"};
    platform::Label path{*this, "path"};
    platform::Label thumbnail{*this, "thumbnail"};
    platform::Label selected{*this, "selected"};
};

// The photos in one section; a tap on a row runs `onSelect` with its place
// in the shown order.
class PhotosTable : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit PhotosTable(platform::TableView& table);
    void setRows(std::vector<PhotoRowTexts> rows);
    const std::vector<PhotoRowTexts>& rows() const { return rows_; }
    std::function<void(int row)> onSelect;

    int numberOfSectionsInTableView(platform::TableView& table) override;
    int numberOfRowsInSection(platform::TableView& table, int section) override;
    platform::TableViewCell& cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;

private:
    platform::TableView& table_;
    std::vector<PhotoRowTexts> rows_;
};

// The survey's rows (positions into `rows`) in the order `sort` asks: by
// time taken (earliest first, unknown last), by name as the language sorts,
// or by reading (brightest first, none last); ties keep the order the files
// were found in.
std::vector<std::size_t> sortedRows(const std::vector<PhotoRow>& rows, PhotoSort sort, const platform::Locale& locale);

}  // namespace quillow::photos
