// Each outlet kind's fields, listed once for every host that reads them.
#include "platform/ui/Outlets.h"

#include "platform/ui/Controls.h"

#include <algorithm>

namespace quillow::platform {

std::string Image::description() const {
    if (!name.empty()) return name;
    if (!frame) return "";
    return "frame " + std::to_string(cropWidth) + "x" + std::to_string(cropHeight);
}

void View::visitFields(FieldVisitor& visitor) {
    visitor.field("hidden", hidden_);
    visitor.field("alpha", alpha_);
    if (background_.alpha > 0) {
        visitor.field("background",
                      std::vector<double>{background_.red, background_.green, background_.blue, background_.alpha});
    }
    // Only framed views list their frame, so other views' dumps stay short.
    if (borderWidth_ > 0) {
        visitor.field("borderWidth", borderWidth_);
        visitor.field("cornerRadius", cornerRadius_);
        visitor.field("borderColor",
                      std::vector<double>{borderColor_.red, borderColor_.green, borderColor_.blue, borderColor_.alpha});
    }
    if (visitor.forDisplay()) {
        visitor.field("width", size_.width);
        visitor.field("height", size_.height);
        visitor.field("fromAlpha", alphaBeforeAnimation_);
    }
}

void Label::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("text", text_);
    if (fontSize_ > 0) visitor.field("fontSize", fontSize_);
}

void ImageView::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("image", image_.description());
}

void LayoutConstraint::visitFields(FieldVisitor& visitor) {
    visitor.field("constant", constant_);
    visitor.field("active", active_);
    if (visitor.forDisplay()) visitor.field("fromConstant", constantBeforeAnimation_);
}

void ValueSeries::visitFields(FieldVisitor& visitor) { visitor.field("values", values_); }

void IntegerValue::visitFields(FieldVisitor& visitor) { visitor.field("value", static_cast<double>(value_)); }

void ChartView::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("labels", series_.labels);
    visitor.field("lows", series_.lows);
    visitor.field("means", series_.means);
    visitor.field("highs", series_.highs);
    visitor.field("unit", series_.unit);
}

void TextField::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("text", text_);
    visitor.field("placeholder", placeholder_);
    if (visitor.forDisplay()) {
        visitor.field("enabled", enabled_);
        visitor.field("numeric", numeric_);
    }
}

void Button::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("title", title_);
    visitor.field("selected", selected_);
    if (visitor.forDisplay()) visitor.field("enabled", enabled_);
}

void Switch::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("on", on_);
    visitor.field("enabled", enabled_);
}

void ScrollView::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("offset", std::vector<double>{offset_.x, offset_.y});
    // Only a view that bounces or zooms lists those fields: plain scroll views dump as before.
    if (bounceVertical_) visitor.field("alwaysBounceVertical", bounceVertical_);
    if (zooms() || zoom_ != 1) {
        visitor.field("zoomScale", zoom_);
        visitor.field("minimumZoomScale", minZoom_);
        visitor.field("maximumZoomScale", maxZoom_);
    }
}

void ScrollView::setMinimumZoomScale(double scale) {
    if (!(scale > 0)) return;
    assign(minZoom_, scale);
    if (zoom_ < minZoom_) assign(zoom_, minZoom_);
}

void ScrollView::setMaximumZoomScale(double scale) {
    if (!(scale > 0)) return;
    assign(maxZoom_, scale);
    if (zoom_ > maxZoom_) assign(zoom_, std::max(maxZoom_, minZoom_));
}

void ScrollView::setZoomScale(double scale) {
    // NaN and infinities from a host's gesture arithmetic land on a limit, never in the model.
    if (scale != scale) return;
    assign(zoom_, std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_)));
}

void ScrollView::userScrolls(Point offset) {
    setContentOffset(offset);
    if (delegate_) delegate_->scrollViewDidScroll(*this);
}

bool ScrollView::userZooms(double scale) {
    if (!zooms() || !delegate_ || !delegate_->viewForZoomingInScrollView(*this)) return false;
    setZoomScale(scale);
    delegate_->scrollViewDidZoom(*this);
    return true;
}

void PickerView::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("rows", titles());
    visitor.field("selectedRow", static_cast<double>(selectedRow_));
}

std::vector<std::string> PickerView::titles() {
    const int rows = numberOfRows();
    std::vector<std::string> result;
    result.reserve(rows > 0 ? static_cast<std::size_t>(rows) : 0);
    for (int row = 0; row < rows; ++row) {
        // Without a delegate the wheel still has its rows, only blank.
        result.push_back(delegate_ ? delegate_->titleForRow(*this, row, 0) : std::string());
    }
    return result;
}

void PickerView::selectRow(int row, int /*component*/, bool /*animated*/) {
    // The program's own choice: stored as given, and the delegate is not told.
    assign(selectedRow_, row);
}

bool PickerView::userSelectsRow(int row) {
    if (row < 0 || row >= numberOfRows()) return false;
    assign(selectedRow_, row);
    // The wheel reports where it settled even when that is the row it left.
    if (delegate_) delegate_->didSelectRow(*this, row, 0);
    return true;
}

}  // namespace quillow::platform
