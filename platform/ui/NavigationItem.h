#pragma once

#include "platform/ui/Outlets.h"

#include <string>
#include <string_view>

namespace quillow::platform {

class SearchController;

// What a screen shows in the navigation bar while it is on top of a stack:
// its title, how large the title is, and the search field it carries.
class NavigationItem : public Outlet {
public:
    enum class LargeTitleDisplayMode { Automatic, Always, Never };

    NavigationItem(OutletOwner& owner, std::string name) : Outlet(owner, std::move(name), "NavigationItem") {}
    void visitFields(FieldVisitor& visitor) override;

    const std::string& title() const { return title_; }
    void setTitle(std::string_view title) { assign(title_, std::string(title)); }
    LargeTitleDisplayMode largeTitleDisplayMode() const { return largeTitle_; }
    void setLargeTitleDisplayMode(LargeTitleDisplayMode mode) { assign(largeTitle_, mode); }
    SearchController* searchController() const { return search_; }
    void setSearchController(SearchController* search) { assign(search_, search); }
    bool hidesSearchBarWhenScrolling() const { return hidesSearch_; }
    void setHidesSearchBarWhenScrolling(bool hides) { assign(hidesSearch_, hides); }

private:
    std::string title_;
    LargeTitleDisplayMode largeTitle_ = LargeTitleDisplayMode::Automatic;
    SearchController* search_ = nullptr;
    bool hidesSearch_ = true;
};

// A navigation stack's bar: whether it shows large titles.
class NavigationBar : public View {
public:
    NavigationBar(OutletOwner& owner, std::string name) : View(owner, std::move(name), "NavigationBar") {}
    void visitFields(FieldVisitor& visitor) override;

    bool prefersLargeTitles() const { return prefersLargeTitles_; }
    void setPrefersLargeTitles(bool prefers) { assign(prefersLargeTitles_, prefers); }
    // Fits the bar to its contents (hosts lay it out; counted for tests).
    void sizeToFit() { ++fits_; }
    int sizeToFitCount() const { return fits_; }

private:
    bool prefersLargeTitles_ = false;
    int fits_ = 0;
};

std::string_view largeTitleDisplayModeName(NavigationItem::LargeTitleDisplayMode mode);

}  // namespace quillow::platform
