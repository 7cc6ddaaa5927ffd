#pragma once

#include "platform/ui/Outlets.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

class SearchBar;
class SearchController;

// Hears what the user does with a search bar.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarSelectedScopeButtonIndexDidChange(SearchBar& /*bar*/, int /*index*/) {}
    virtual void searchBarCancelButtonClicked(SearchBar& /*bar*/) {}
};

// Told whenever the search's text, scope or activity changes.
class SearchResultsUpdating {
public:
    virtual ~SearchResultsUpdating() = default;
    virtual void updateSearchResultsForSearchController(SearchController& controller) = 0;
};

// The search field with its scope buttons. The program sets its texts; what
// the user does goes through its search controller.
class SearchBar : public View {
public:
    SearchBar(OutletOwner& owner, std::string name) : View(owner, std::move(name), "SearchBar") {}
    void visitFields(FieldVisitor& visitor) override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string_view placeholder) { assign(placeholder_, std::string(placeholder)); }
    const std::vector<std::string>& scopeButtonTitles() const { return scopes_; }
    void setScopeButtonTitles(std::vector<std::string> titles) { assign(scopes_, std::move(titles)); }
    int selectedScopeButtonIndex() const { return selectedScope_; }
    void setSelectedScopeButtonIndex(int index) { assign(selectedScope_, index); }
    bool showsScopeBar() const { return showsScopeBar_; }
    void setShowsScopeBar(bool shows, bool /*animated*/) { assign(showsScopeBar_, shows); }

    SearchBarDelegate* delegate() const { return delegate_; }
    void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }
    SearchController* searchController() const { return controller_; }

private:
    friend class SearchController;

    std::string text_;
    std::string placeholder_;
    std::vector<std::string> scopes_;
    int selectedScope_ = 0;
    bool showsScopeBar_ = false;
    bool active_ = false;
    SearchBarDelegate* delegate_ = nullptr;
    SearchController* controller_ = nullptr;
};

// A search over the screen that owns it, its results shown in that screen.
// Typing, choosing a scope and cancelling are the user's gestures: the bar
// changes, the delegate hears a scope change or the cancel, and then the
// results updater is asked to update, as the platform does.
class SearchController {
public:
    SearchController(OutletOwner& owner, std::string barName) : searchBar_(owner, std::move(barName)) {
        searchBar_.controller_ = this;
    }
    SearchController(const SearchController&) = delete;
    SearchController& operator=(const SearchController&) = delete;

    SearchBar& searchBar() { return searchBar_; }
    const SearchBar& searchBar() const { return searchBar_; }
    void setSearchResultsUpdater(SearchResultsUpdating* updater) { updater_ = updater; }
    bool obscuresBackgroundDuringPresentation() const { return obscures_; }
    void setObscuresBackgroundDuringPresentation(bool obscures) { obscures_ = obscures; }
    bool isActive() const { return searchBar_.active_; }

    // The user's text replaces the field's (invalid UTF-8 becomes U+FFFD).
    void userTypes(std::string_view text);
    // False for a scope the bar does not show.
    bool userSelectsScope(int index);
    void userCancels();

private:
    void update();

    SearchBar searchBar_;
    SearchResultsUpdating* updater_ = nullptr;
    bool obscures_ = true;
};

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace quillow::platform
