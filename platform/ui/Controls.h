#pragma once

#include "platform/ui/Outlets.h"

#include <functional>
#include <string>
#include <vector>

namespace quillow::platform {

// An outlet that acts on a tap of its own (a button, a switch, a static
// table's cell), so the gesture layer reaches every such kind the same way.
class Tappable {
public:
    virtual ~Tappable() = default;
    // Why a user could not tap it now ("is hidden"), or empty.
    virtual std::string refusesTap() const = 0;
    virtual void userTaps() = 0;

protected:
    // What keeps a user's finger off a plain control.
    static std::string refusalOf(const View& control, bool enabled) {
        if (control.isHidden()) return control.name() + " is hidden";
        if (!enabled) return control.name() + " is disabled";
        if (!control.isInteractive()) return control.name() + " is transparent";
        return {};
    }
};

class Button : public View, public Tappable {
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

    std::string refusesTap() const override { return refusalOf(*this, enabled_); }
    void userTaps() override { sendAction(); }

private:
    std::string title_;
    bool selected_ = false;
    bool enabled_ = true;
    bool titleFollowsTextSize_ = false;
};

// A picture that accepts taps (a tap recognizer on an image view).
class TappableImageView : public ImageView, public Tappable {
public:
    TappableImageView(OutletOwner& owner, std::string name) : ImageView(owner, std::move(name)) {}

    bool isUserInteractionEnabled() const { return interactive_; }
    void setUserInteractionEnabled(bool enabled) { interactive_ = enabled; }
    bool isInteractive() const override { return interactive_ && ImageView::isInteractive(); }

    // What a tap does (the recognizer's action).
    std::function<void()> action;

    std::string refusesTap() const override {
        if (!interactive_) return name() + " does not accept touches";
        return refusalOf(*this, true);
    }
    void userTaps() override {
        if (action) action();
    }

private:
    bool interactive_ = false;
};

// A one-line text entry. The program sets its text quietly; what the user
// types replaces the text and sends the action (the controller reads it).
class TextField : public View {
public:
    TextField(OutletOwner& owner, std::string name) : View(owner, std::move(name), "TextField") {}
    void visitFields(FieldVisitor& visitor) override;
    bool isInteractive() const override { return enabled_ && View::isInteractive(); }

    const std::string& text() const { return text_; }
    void setText(std::string_view text) {
        if (text_ != text) {
            text_.assign(text);
            changed();
        }
    }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string_view placeholder) { assign(placeholder_, std::string(placeholder)); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { assign(enabled_, enabled); }
    // Digits and a decimal separator only (a number pad), for hosts.
    bool isNumeric() const { return numeric_; }
    void setNumeric(bool numeric) { assign(numeric_, numeric); }

    // What a change by the user does (the controller's action).
    std::function<void()> action;
    // The user's typing: the whole new text.
    void userTypes(std::string_view text) {
        setText(text);
        if (action) action();
    }

private:
    std::string text_;
    std::string placeholder_;
    bool enabled_ = true;
    bool numeric_ = false;
};

// A chart of values over time: one bar per period with its low, mean and
// high, and a period without values left empty. Hosts draw it; the screen
// fills the series.
class ChartView : public View {
public:
    ChartView(OutletOwner& owner, std::string name) : View(owner, std::move(name), "ChartView") {}
    void visitFields(FieldVisitor& visitor) override;

    struct Series {
        std::vector<std::string> labels;  // one per period ("18 Dec")
        // One each per period; missing for a period without values.
        NumberSeries lows;
        NumberSeries means;
        NumberSeries highs;
        std::string unit;  // "lux"
        friend bool operator==(const Series&, const Series&) = default;
    };
    const Series& series() const { return series_; }
    void setSeries(Series series) { assign(series_, std::move(series)); }

private:
    Series series_;
};

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

class ScrollView;

// Hears what the user does to a scroll view and names the view it zooms.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content that zooms; none (the default) means the view does not zoom.
    virtual View* viewForZoomingInScrollView(ScrollView& /*scrollView*/) { return nullptr; }
    virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
    virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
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

    // Bounces at the ends even when the content fits.
    bool alwaysBounceVertical() const { return bounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { assign(bounceVertical_, bounces); }

    // Zoom: the content scales between the two limits (1 and 1 by default: no zoom).
    double zoomScale() const { return zoom_; }
    double minimumZoomScale() const { return minZoom_; }
    double maximumZoomScale() const { return maxZoom_; }
    void setMinimumZoomScale(double scale);
    void setMaximumZoomScale(double scale);
    // The program's choice, kept within the limits; the delegate hears nothing.
    void setZoomScale(double scale);
    bool zooms() const { return maxZoom_ > minZoom_; }

    ScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    // The user's gestures: the delegate hears them. Zooming needs a delegate
    // naming the zoomed view and limits apart; false when the view cannot zoom.
    void userScrolls(Point offset);
    bool userZooms(double scale);

private:
    Point offset_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool bounceVertical_ = false;
    double zoom_ = 1;
    double minZoom_ = 1;
    double maxZoom_ = 1;
    ScrollViewDelegate* delegate_ = nullptr;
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

    int numberOfRows() { return dataSource_ ? dataSource_->numberOfRowsInComponent(*this, 0) : 0; }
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

// An on/off switch: a tap flips it, then sends its action.
class Switch : public View, public Tappable {
public:
    Switch(OutletOwner& owner, std::string name) : View(owner, std::move(name), "Switch") {}
    void visitFields(FieldVisitor& visitor) override;
    bool isInteractive() const override { return enabled_ && View::isInteractive(); }

    bool isOn() const { return on_; }
    void setOn(bool on, bool /*animated*/ = false) { assign(on_, on); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { assign(enabled_, enabled); }

    // What a change by the user does (the controller's action).
    std::function<void()> action;

    std::string refusesTap() const override { return refusalOf(*this, enabled_); }
    void userTaps() override {
        setOn(!on_);
        if (action) action();
    }

private:
    bool on_ = false;
    bool enabled_ = true;
};

}  // namespace quillow::platform
