#pragma once

#include "platform/ui/Outlets.h"

#include <functional>
#include <string>
#include <vector>

namespace quillow::platform {

class Button : public View {
public:
    explicit Button(std::string name) : View(std::move(name), "Button") {}
    Button(OutletOwner& owner, std::string name) : View(owner, std::move(name), "Button") {}
    void visitFields(FieldVisitor& visitor) override;
    bool isInteractive() const override { return enabled_ && View::isInteractive(); }

    const std::string& title() const { return title_; }
    void setTitle(std::string_view title) {
        if (title_ != title) {
            title_.assign(title);
            changed();
        }
    }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { assign(selected_, selected); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { assign(enabled_, enabled); }
    bool titleFollowsTextSize() const { return titleFollowsTextSize_; }
    void setTitleFollowsTextSize(bool follows) { assign(titleFollowsTextSize_, follows); }

    // What a tap does (the controller's action).
    std::function<void()> action;
    void sendAction() {
        if (action) action();
    }

private:
    std::string title_;
    bool selected_ = false;
    bool enabled_ = true;
    bool titleFollowsTextSize_ = false;
};

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

class ScrollView : public View {
public:
    explicit ScrollView(std::string name) : View(std::move(name), "ScrollView") {}
    ScrollView(OutletOwner& owner, std::string name) : View(owner, std::move(name), "ScrollView") {}
    void visitFields(FieldVisitor& visitor) override;

    const Point& contentOffset() const { return offset_; }
    void setContentOffset(Point offset) { assign(offset_, offset); }
    bool showsHorizontalScrollIndicator() const { return horizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { assign(horizontal_, shows); }
    bool showsVerticalScrollIndicator() const { return vertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { assign(vertical_, shows); }

private:
    Point offset_;
    bool horizontal_ = true;
    bool vertical_ = true;
};

class PickerView;

// Who tells the picker its rows and hears the user's choice.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView& picker, int row, int component) = 0;
    virtual void didSelectRow(PickerView& picker, int row, int component) = 0;
};

// A wheel of rows. `selectRow` is the program's choice (no delegate call);
// `userSelectsRow` is the user's gesture (the delegate hears it).
class PickerView : public View {
public:
    explicit PickerView(std::string name) : View(std::move(name), "PickerView") {}
    PickerView(OutletOwner& owner, std::string name) : View(owner, std::move(name), "PickerView") {}
    void visitFields(FieldVisitor& visitor) override;

    // Its rows come from these: setting either (or reloading) is a change.
    void setDataSource(PickerViewDataSource* dataSource) {
        dataSource_ = dataSource;
        changed();
    }
    void setDelegate(PickerViewDelegate* delegate) {
        delegate_ = delegate;
        changed();
    }
    void reloadAllComponents() { changed(); }
    PickerViewDataSource* dataSource() const { return dataSource_; }
    PickerViewDelegate* delegate() const { return delegate_; }

    int numberOfRows() {
        return dataSource_ ? dataSource_->numberOfRowsInComponent(*this, 0) : 0;
    }
    std::vector<std::string> titles();
    int selectedRow() const { return selectedRow_; }
    void selectRow(int row, int component, bool animated);
    // The user turned the wheel to `row`: false when there is no such row.
    bool userSelectsRow(int row);

private:
    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    int selectedRow_ = 0;
};

}  // namespace quillow::platform
