/*
 * Fills the Photos screen and runs one import at a time. importPaths replaces the PhotoSurvey,
 * whose callbacks report rows and progress; wordRow keeps each row's texts in texts_, and
 * refreshTable sorts, marks the selection and hands the result to the table. Two kinds of index
 * meet here: a survey position, used by texts_ and selected_, is untouched by sorting, while a
 * shown index is a place in order_ and may change with each refresh. Methods that take a shown
 * index translate it through order_ first. saveShownRows does every save and puts the outcome in
 * labelMessage.
 */
#include "screens/photos/PhotosViewController.h"

#include "photos/RowTexts.h"
#include "platform/foundation/Log.h"
#include "platform/ui/TabBarController.h"
#include "screens/photos/PhotoRowsSaving.h"
#include "spots/SpotRecords.h"

#include <cctype>
#include <chrono>

namespace quillow::photos {

namespace {

// surveyRows returns a reference, so the empty list it gives before the first import has to
// outlive the call; a temporary would leave callers with a dangling one.
const std::vector<PhotoRow> kNoRows;

std::string modeTitle(const PhotosText& text, core::DetectionMode mode) {
    switch (mode) {
        case core::DetectionMode::Leaf: return text.tr("Leaf", "Photos screen - detection mode");
        case core::DetectionMode::Window: return text.tr("Window", "Photos screen - detection mode");
        case core::DetectionMode::Paper: return text.tr("Paper", "Photos screen - detection mode");
    }
    return {};
}

}  // namespace

// text_ keeps a reference to numbers_, so numbers_ must stay declared before text_ in the class.
// The import's mode is copied from the app's state once; after that setImportMode alone changes
// it, and the app's own mode stays as it was.
PhotosViewController::PhotosViewController(PhotosContext& context)
    : ViewControllerBase("PhotosViewController"),
      context_(context),
      numbers_(context.numberLocale),
      text_(context.l10n, numbers_),
      importMode_(context.state.detectionMode()) {}

PhotosViewController::~PhotosViewController() = default;

void PhotosViewController::viewDidLoad() {
    labelTitle.setText(text_.tr("Photos", "Photos screen - title"));
    buttonClose.setTitle(text_.tr("Close", "Button title"));
    buttonOpenFiles.setTitle(text_.tr("Open…", "Photos screen - button: choose photo files"));
    buttonOpenFolder.setTitle(text_.tr("Open folder…", "Photos screen - button: choose a folder of photos"));
    labelSubfolders.setText(text_.tr("Include subfolders", "Photos screen - switch for folders"));
    labelImportMode.setText(text_.tr("Measure as", "Photos screen - the detection mode for the import"));
    buttonModeLeaf.setTitle(modeTitle(text_, core::DetectionMode::Leaf));
    buttonModeWindow.setTitle(modeTitle(text_, core::DetectionMode::Window));
    buttonModePaper.setTitle(modeTitle(text_, core::DetectionMode::Paper));
    labelSort.setText(text_.tr("Sort by", "Photos screen - sort order"));
    buttonSortTime.setTitle(text_.tr("Time", "Photos screen - sort by time taken"));
    buttonSortName.setTitle(text_.tr("Name", "Photos screen - sort by file name"));
    buttonSortReading.setTitle(text_.tr("Reading", "Photos screen - sort by reading"));
    labelEmpty.setText(text_.tr("Open photos or a folder of them, or drop them here: each photo gets its reading.",
                                "Photos screen - shown before an import"));
    buttonCancel.setTitle(text_.tr("Cancel", "Button title"));
    textFieldSpot.setPlaceholder(text_.tr("Spot name", "Photos screen - field: the spot to save to"));
    buttonSaveSelected.setTitle(text_.tr("Save selected", "Photos screen - button: save the chosen rows to the spot"));
    buttonSaveAll.setTitle(text_.tr("Save all", "Photos screen - button: save every row with a reading to the spot"));

    buttonClose.action = [this] { onClose(); };
    buttonModeLeaf.action = [this] { setImportMode(core::DetectionMode::Leaf); };
    buttonModeWindow.action = [this] { setImportMode(core::DetectionMode::Window); };
    buttonModePaper.action = [this] { setImportMode(core::DetectionMode::Paper); };
    buttonSortTime.action = [this] { sortBy(PhotoSort::Time); };
    buttonSortName.action = [this] { sortBy(PhotoSort::Name); };
    buttonSortReading.action = [this] { sortBy(PhotoSort::Reading); };
    buttonCancel.action = [this] { onCancel(); };
    buttonSaveSelected.action = [this] { onSaveSelected(); };
    buttonSaveAll.action = [this] { onSaveAll(); };
    table_.onSelect = [this](int row) {
        if (row >= 0) openRow(static_cast<std::size_t>(row));
    };
    viewProgress.setHidden(true);
    setImportMode(importMode_);
    sortBy(sort_);
    refreshButtons();
}

const std::vector<PhotoRow>& PhotosViewController::surveyRows() const { return survey_ ? survey_->rows() : kNoRows; }

// An empty list leaves the rows of the earlier import alone. Otherwise order_, texts_ and
// selected_ are emptied with the survey, since they follow its positions: a kept selection of
// position 3 would mark the fourth photo of the new import.
void PhotosViewController::importPaths(std::vector<std::filesystem::path> paths) {
    if (paths.empty()) return;
    survey_.reset();  // an import still running stops; its rows go with it
    order_.clear();
    texts_.clear();
    selected_.clear();
    labelMessage.setText("");
    SurveySettings settings;
    settings.reading.mode = importMode_;
    settings.reading.calibrationFactor = context_.state.calibrationFactor;
    settings.reading.unitLux = context_.state.isUnitLux;
    settings.recursive = switchSubfolders.isOn();
    const platform::WallClock& clock = context_.clock;
    // The lambda outlives this call, so it refers to the context's clock and not to a local value;
    // the clock must live as long as the survey.
    settings.now = [&clock] { return platform::TimePoint{std::chrono::seconds{clock.utcSeconds()}}; };
    settings.zoneForLocal = context_.zoneForLocal;
    settings.zoneAt = context_.zoneAt;
    context_.log.write("Photos: import of " + std::to_string(paths.size()) + " path(s) started");
    survey_ =
        std::make_unique<PhotoSurvey>(context_.runLoop, context_.l10n, context_.numberLocale, std::move(settings));
    texts_.clear();
    // The callbacks are set before start, so that no report is missed. A row is worded before the
    // table is refreshed, because refreshTable copies whatever texts_ holds for it.
    survey_->onRow([this](std::size_t position) {
        wordRow(position);
        refreshTable();
    });
    survey_->onRowChanged([this](std::size_t position) {
        wordRow(position);
        refreshTable();
    });
    survey_->onProgress([this](const SurveyProgress& progress) { showProgress(progress); });
    survey_->start(std::move(paths));
    refreshTable();
    showProgress(survey_->progress());
}

void PhotosViewController::onImport(std::string_view paths) {
    std::vector<std::filesystem::path> list;
    // Blank lines are skipped and a final newline adds nothing: "a\n\nb\n" gives the two paths a
    // and b.
    while (!paths.empty()) {
        const auto end = paths.find('\n');
        const auto line = paths.substr(0, end);
        if (!line.empty()) list.emplace_back(std::string(line));
        if (end == std::string_view::npos) break;
        paths.remove_prefix(end + 1);
    }
    importPaths(std::move(list));
}

void PhotosViewController::onCancel() {
    if (!importing()) return;
    survey_->cancel();
}

bool PhotosViewController::setImportMode(core::DetectionMode mode) {
    importMode_ = mode;
    buttonModeLeaf.setSelected(mode == core::DetectionMode::Leaf);
    buttonModeWindow.setSelected(mode == core::DetectionMode::Window);
    buttonModePaper.setSelected(mode == core::DetectionMode::Paper);
    return true;
}

// With order_ {2, 0, 1}, shown row 0 is survey row 2. The texts are not renewed here; the
// onRowChanged callback set in importPaths does that.
bool PhotosViewController::setRowMode(std::size_t shown, core::DetectionMode mode) {
    if (!survey_ || shown >= order_.size()) return false;
    return survey_->setMode(order_[shown], mode);
}

void PhotosViewController::sortBy(PhotoSort sort) {
    sort_ = sort;
    buttonSortTime.setSelected(sort == PhotoSort::Time);
    buttonSortName.setSelected(sort == PhotoSort::Name);
    buttonSortReading.setSelected(sort == PhotoSort::Reading);
    refreshTable();
}

bool PhotosViewController::toggleRow(std::size_t shown) {
    if (shown >= order_.size()) return false;
    const std::size_t position = order_[shown];
    // erase returns the number removed, so a chosen row is let go and any other is added. Storing
    // the position, not the shown index, keeps the choice on the same photo after a re-sort.
    if (!selected_.erase(position)) selected_.insert(position);
    refreshTable();
    return true;
}

// The checks run before anything is saved: a name of only spaces and tabs, an index outside the
// table or a missing journal ends the call with a message and false. One bad index refuses the
// whole request instead of saving the rest. No list means every shown row, while an empty list
// passes on no positions at all.
bool PhotosViewController::saveShownRows(std::optional<std::vector<std::size_t>> shown) {
    const std::string name = textFieldSpot.text();
    if (name.find_first_not_of(" \t") == std::string::npos) {
        labelMessage.setText(text_.tr("Name the spot to save to first.", "Photos screen - saving without a spot name"));
        return false;
    }
    std::vector<std::size_t> positions;
    if (shown) {
        for (const std::size_t row : *shown) {
            if (row >= order_.size()) {
                labelMessage.setText(
                    text_.notSaved(text_.tr("a row is not in the table.", "Photos screen - why nothing was saved")));
                return false;
            }
            positions.push_back(order_[row]);
        }
    } else {
        positions = order_;
    }
    auto* journal = context_.access.journal();
    if (!journal) {
        labelMessage.setText(text_.notSaved(context_.access.problem()));
        return false;
    }
    auto saved = saveRows(*journal, name, context_.clock.utcSeconds(), surveyRows(), positions);
    if (!saved) {
        labelMessage.setText(text_.notSaved(saved.error().message));
        return false;
    }
    const auto& batch = saved.value().batch;
    context_.log.write("Photos: " + std::to_string(batch.saved.size()) + " saved to spot " +
                       std::to_string(batch.spot.id) + ", " + std::to_string(batch.skipped.size()) + " skipped");
    labelMessage.setText(text_.saved(batch, saved.value().withoutReading));
    return true;
}

void PhotosViewController::onSaveSelected() {
    std::vector<std::size_t> shown;
    // Walking order_ and not selected_ yields the rows as shown. With order_ {2, 0, 1} and
    // positions 0 and 2 chosen, shown becomes {0, 1}, which saveShownRows turns back into
    // positions 2 and 0.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (selected_.contains(order_[i])) shown.push_back(i);
    }
    if (shown.empty()) return;
    saveShownRows(std::move(shown));
}

void PhotosViewController::onSaveAll() { saveShownRows(std::nullopt); }

bool PhotosViewController::openRow(std::size_t shown) {
    if (shown >= order_.size()) return false;
    const PhotoRow& row = surveyRows()[order_[shown]];
    // A desktop decodes the photo on its own queue: setPhoto answers before it is loaded.
    context_.camera.setPhoto(row.path);
    // The measurement screen is the first tab of the window's root; close
    // everything presented over it.
    platform::ViewControllerBase* root = this;
    while (root->presentingViewController()) root = root->presentingViewController();
    if (auto* tabs = dynamic_cast<platform::TabBarController*>(root)) tabs->setSelectedIndex(0);
    // With no presenter the loop leaves root at this, and there is nothing to dismiss.
    if (root != this) root->dismissViewControllerAnimated(true);
    return true;
}

void PhotosViewController::onClose() {
    if (presentingViewController()) dismissViewControllerAnimated(true);
}

void PhotosViewController::showProgress(const SurveyProgress& progress) {
    // The progress view hides only for an import that ended by itself with 0 of 0 photos. A
    // cancelled one keeps it even then, so the text about the cancellation can be read.
    viewProgress.setHidden(progress.finished && !progress.cancelled && progress.done == 0 && progress.total == 0);
    labelProgress.setText(text_.progress(progress));
    labelTimeLeft.setText(text_.timeLeft(progress));
    progressCount.setValues({static_cast<double>(progress.done), static_cast<double>(progress.total)});
    buttonCancel.setHidden(progress.finished);
    refreshButtons();
}

// A row gets either its reading, class and correction or the reason it has none. The selection is
// left out, because these texts are cached in texts_ while the selection changes on its own;
// refreshTable adds it.
PhotoRowTexts PhotosViewController::textsOf(const PhotoRow& row) const {
    PhotoRowTexts texts;
    texts.name = row.displayName;
    texts.taken = timeTakenText(row.facts.timeTaken, context_.l10n);
    if (row.reading) {
        texts.reading = row.reading->text + " · " + row.reading->className;
        texts.lightClass = static_cast<int>(row.reading->cls);
        texts.correction = colourCorrectionText(*row.reading, context_.l10n, numbers_);
    } else {
        texts.reason = noReadingText(row, context_.l10n, numbers_);
    }
    texts.exposure = exposureText(row.facts, context_.l10n, numbers_);
    texts.mode = std::string(spots::detectionModeKey(row.mode));
    texts.path = row.path.string();
    // Hosts draw JPEGs themselves; a HEIC or a file that is no photo gets the class colour alone.
    if (row.facts.width > 0 && row.facts.refused != NoReading::NotAPhoto &&
        row.facts.refused != NoReading::Unreadable) {
        // The extension is compared in lower case, so "IMG.JPG" gets a thumbnail as "img.jpg"
        // does. The cast to unsigned char is needed because tolower is undefined for negative
        // values other than EOF, which a plain char can hold.
        auto extension = row.path.extension().string();
        for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".jpg" || extension == ".jpeg") texts.thumbnail = texts.path;
    }
    return texts;
}

// texts_ runs parallel to the survey's rows. Growing it fills other new slots with blank texts,
// which refreshTable would show as they are, so every row needs its own call here.
void PhotosViewController::wordRow(std::size_t position) {
    const auto& rows = surveyRows();
    if (position >= rows.size()) return;
    if (texts_.size() < rows.size()) texts_.resize(rows.size());
    texts_[position] = textsOf(rows[position]);
}

void PhotosViewController::refreshTable() {
    const auto& rows = surveyRows();
    order_ = sortedRows(rows, sort_, context_.locale);
    std::vector<PhotoRowTexts> shown;
    shown.reserve(order_.size());
    for (const std::size_t position : order_) {
        // The cached texts are copied, so the selected flag set below never reaches texts_. A row
        // past the cache's end is worded on the spot.
        PhotoRowTexts texts = position < texts_.size() ? texts_[position] : textsOf(rows[position]);
        texts.selected = selected_.contains(position);
        shown.push_back(std::move(texts));
    }
    table_.setRows(std::move(shown));
    labelEmpty.setHidden(!rows.empty() || importing());
    refreshButtons();
}

// "Save all" needs one row with a reading; "Save selected" needs only a chosen row, with or
// without one. A running import disables neither, so the rows read so far can be saved.
void PhotosViewController::refreshButtons() {
    bool readable = false;
    for (const auto& row : surveyRows()) readable = readable || row.reading.has_value();
    buttonSaveAll.setEnabled(readable);
    buttonSaveSelected.setEnabled(!selected_.empty());
}

// The table is built once and shared by all instances, so the handlers take the screen as an
// argument instead of capturing it.
const platform::ActionTable& PhotosViewController::actionTable() const {
    static const auto table = platform::ActionTable::of<PhotosViewController>({
        {"onImport:", [](PhotosViewController& screen, std::string_view paths) { screen.onImport(paths); }},
        {"onCancel:", &PhotosViewController::onCancel},
        {"onSaveSelected:", &PhotosViewController::onSaveSelected},
        {"onSaveAll:", &PhotosViewController::onSaveAll},
        {"onClose:", &PhotosViewController::onClose},
        {"onSortTime:", [](PhotosViewController& screen) { screen.sortBy(PhotoSort::Time); }},
        {"onSortName:", [](PhotosViewController& screen) { screen.sortBy(PhotoSort::Name); }},
        {"onSortReading:", [](PhotosViewController& screen) { screen.sortBy(PhotoSort::Reading); }},
        // "onToggleRow:3": the fourth row shown.
        {"onToggleRow:",
         [](PhotosViewController& screen, std::string_view row) {
             std::size_t n = 0;
             for (const char c : row) {
                 if (c < '0' || c > '9') return false;
                 n = n * 10 + static_cast<std::size_t>(c - '0');
             }
             // The loop accepts an empty argument and leaves n at 0, so without the empty check it
             // would toggle the first row.
             return !row.empty() && screen.toggleRow(n);
         }},
        // "onRowMode:3 window": the fourth row shown in the window mode.
        {"onRowMode:",
         [](PhotosViewController& screen, std::string_view argument) {
             // The argument splits at its first space: "3 window" gives row 3 and the key
             // "window". No space, a leading space, a non-digit in the number or a key that gives
             // no mode answers false and leaves the row unchanged.
             const auto gap = argument.find(' ');
             if (gap == std::string_view::npos || gap == 0) return false;
             std::size_t n = 0;
             for (const char c : argument.substr(0, gap)) {
                 if (c < '0' || c > '9') return false;
                 n = n * 10 + static_cast<std::size_t>(c - '0');
             }
             const auto mode = spots::detectionModeFromKey(argument.substr(gap + 1));
             return mode && screen.setRowMode(n, *mode);
         }},
    });
    return table;
}

}  // namespace quillow::photos
