#pragma once

#include "platform/camera/ImageBuffer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Colour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillow::platform {

class Outlet;

// Numbers in a row where some may be missing (a chart's day without
// readings): hosts get the gap itself, never a zero or text to take apart.
using NumberSeries = std::vector<std::optional<double>>;

// One row of a table as hosts see it: its text (what dumps list), and each
// outlet of its cell with that outlet's value (a label's text, an image's
// name, a constraint's constant, a whole number, a series' numbers), for
// hosts that draw the row.
using CellValue = std::variant<std::string, double, int, NumberSeries>;
struct TableRowFields {
    std::string text;
    std::vector<std::pair<std::string, CellValue>> cell;
    friend bool operator==(const TableRowFields&, const TableRowFields&) = default;
};

// A section of a table: its header title and its rows.
struct TableSectionFields {
    std::string title;
    std::vector<TableRowFields> rows;
    friend bool operator==(const TableSectionFields&, const TableSectionFields&) = default;
};

// A field of an outlet as hosts see it: a flag, a number, a text, a list of
// numbers (a colour, an offset), a list of texts (a picker's rows), a
// table's sections, or numbers some of which are missing (a chart's values).
using FieldValue = std::variant<bool, double, std::string, std::vector<double>, std::vector<std::string>,
                                std::vector<TableSectionFields>, NumberSeries>;

// Reads an outlet's fields. Each outlet kind lists its fields once
// (`Outlet::visitFields`); the driver's JSON and the desktop bridge are two
// visitors over that list. Fields meant for drawing only (a view's size, where
// an animated change started) are offered to `Display` visitors alone.
class FieldVisitor {
public:
    enum class Audience { Dump, Display };
    explicit FieldVisitor(Audience audience) : audience_(audience) {}
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, const FieldValue& value) = 0;
    bool forDisplay() const { return audience_ == Audience::Display; }

private:
    Audience audience_;
};

// Hears every change of the outlets it listens to (a host redrawing them).
class OutletListener {
public:
    virtual ~OutletListener() = default;
    virtual void outletChanged(Outlet& outlet) = 0;
};

// Whoever holds outlets (a screen, or a part of one): outlets constructed
// with an owner register with it, in the order they are declared, so hosts
// and dumps find them by name without a list written out by hand.
class OutletOwner {
public:
    OutletOwner() = default;
    OutletOwner(const OutletOwner&) = delete;
    OutletOwner& operator=(const OutletOwner&) = delete;

    const std::vector<Outlet*>& outlets() const { return outlets_; }
    void forEachOutlet(const std::function<void(Outlet&)>& visit) const {
        for (Outlet* outlet : outlets_) visit(*outlet);
    }
    Outlet* outletNamed(std::string_view name) const;
    // Takes an outlet made without an owner (a part's outlets that must come
    // after the owner's own in the listing).
    void adopt(Outlet& outlet) { outlets_.push_back(&outlet); }

protected:
    ~OutletOwner() = default;

private:
    std::vector<Outlet*> outlets_;
};

// Outlets are the screen elements a controller drives: small models that hold
// state only. Layout, colours and fonts belong to the host's scene, which
// binds its items to outlets by name. Every change bumps `revision` and tells
// the listener; setting a value it already has is not a change. A change made
// inside an animation block also records the block's timing, so a host can
// animate it rather than jump to the new value.
class Outlet {
public:
    Outlet(std::string name, std::string_view kind) : name_(std::move(name)), kind_(kind) {}
    Outlet(OutletOwner& owner, std::string name, std::string_view kind) : Outlet(std::move(name), kind) {
        owner.adopt(*this);
    }
    virtual ~Outlet() = default;
    Outlet(const Outlet&) = delete;
    Outlet& operator=(const Outlet&) = delete;

    const std::string& name() const { return name_; }
    std::string_view kind() const { return kind_; }
    std::uint64_t revision() const { return revision_; }
    // The timing of the animation block the last change was made in; empty
    // when it was made outside one.
    const std::optional<AnimationTiming>& lastChangeTiming() const { return lastChangeTiming_; }

    // The kind's fields, in the order dumps print them.
    virtual void visitFields(FieldVisitor& /*visitor*/) {}
    // Whether a user could touch it now (a hidden or transparent view cannot).
    virtual bool isInteractive() const { return true; }

    void setListener(OutletListener* listener) { listener_ = listener; }
    OutletListener* listener() const { return listener_; }

    // Whether the outlet may change with every camera frame. A host draws
    // such an outlet at its preview's pace rather than the camera's; its
    // state here still follows every frame.
    bool followsFrames() const { return followsFrames_; }
    void setFollowsFrames(bool follows) { followsFrames_ = follows; }

protected:
    void changed() {
        ++revision_;
        lastChangeTiming_ = Animator::currentTiming();
        if (listener_) listener_->outletChanged(*this);
    }
    template <typename T, typename U>
    void assign(T& field, U&& value) {
        if (field != value) {
            field = std::forward<U>(value);
            changed();
        }
    }

private:
    std::string name_;
    std::string_view kind_;
    std::uint64_t revision_ = 0;
    std::optional<AnimationTiming> lastChangeTiming_;
    OutletListener* listener_ = nullptr;
    bool followsFrames_ = false;
};

inline Outlet* OutletOwner::outletNamed(std::string_view name) const {
    for (Outlet* outlet : outlets_) {
        if (outlet->name() == name) return outlet;
    }
    return nullptr;
}

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

class View : public Outlet {
public:
    explicit View(std::string name, std::string_view kind = "View") : Outlet(std::move(name), kind) {}
    View(OutletOwner& owner, std::string name, std::string_view kind = "View") : Outlet(owner, std::move(name), kind) {}

    void visitFields(FieldVisitor& visitor) override;
    bool isInteractive() const override { return !hidden_ && alpha_ > 0.01; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { assign(hidden_, hidden); }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) {
        if (alpha != alpha_ && Animator::currentTiming()) alphaBeforeAnimation_ = alpha_;
        assign(alpha_, alpha);
    }
    // The alpha an animated change started from, so a host replays it from there.
    double alphaBeforeAnimation() const { return alphaBeforeAnimation_; }
    const Colour& backgroundColor() const { return background_; }
    void setBackgroundColor(const Colour& colour) { assign(background_, colour); }

    // The frame drawn around the view (its layer's border), in points.
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { assign(borderWidth_, width); }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { assign(cornerRadius_, radius); }
    const Colour& borderColor() const { return borderColor_; }
    void setBorderColor(const Colour& colour) { assign(borderColor_, colour); }

    // The size the layout gave the view, in points (the host or a test sets it).
    const Size& size() const { return size_; }
    void setSize(Size size) { assign(size_, size); }
    double width() const { return size_.width; }

    // Asks for an immediate layout pass; hosts apply pending constraint changes.
    // A pass asked for inside an animation block animates those changes (the
    // usual way to animate a constraint), so it keeps the block's timing too.
    void layoutIfNeeded() {
        ++layoutPasses_;
        lastLayoutTiming_ = Animator::currentTiming();
    }
    std::uint64_t layoutPasses() const { return layoutPasses_; }
    const std::optional<AnimationTiming>& lastLayoutTiming() const { return lastLayoutTiming_; }

private:
    bool hidden_ = false;
    double alpha_ = 1;
    double alphaBeforeAnimation_ = 1;
    Colour background_ = Colour::withWhite(0, 0);
    double borderWidth_ = 0;
    double cornerRadius_ = 0;
    Colour borderColor_ = Colour::black();
    Size size_;
    std::uint64_t layoutPasses_ = 0;
    std::optional<AnimationTiming> lastLayoutTiming_;
};

class Label : public View {
public:
    explicit Label(std::string name) : View(std::move(name), "Label") {}
    Label(OutletOwner& owner, std::string name) : View(owner, std::move(name), "Label") {}
    void visitFields(FieldVisitor& visitor) override;

    // A font size the screen sets itself (points); 0 keeps the layout's.
    double fontSize() const { return fontSize_; }
    void setFontSize(double points) { assign(fontSize_, points); }
    bool followsTextSize() const { return followsTextSize_; }
    void setAdjustsFontForContentSizeCategory(bool follows) { assign(followsTextSize_, follows); }

    const std::string& text() const { return text_; }
    void setText(std::string_view text) {
        if (text_ != text) {
            text_.assign(text);
            changed();
        }
    }

private:
    std::string text_;
    double fontSize_ = 0;
    bool followsTextSize_ = false;
};

// Orientation of an image's pixels relative to how it is shown.
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// An image: either a named picture resource, or a region of a camera frame
// (shared, not copied: hosts convert only what they draw).
struct Image {
    std::string name;
    std::shared_ptr<const ImageBuffer> frame;
    int cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0;
    ImageOrientation orientation = ImageOrientation::Up;
    double scale = 1;

    bool isEmpty() const { return name.empty() && !frame; }
    // How dumps name it: the resource name, or the frame region's size.
    std::string description() const;
    friend bool operator==(const Image&, const Image&) = default;
};

class ImageView : public View {
public:
    explicit ImageView(std::string name) : View(std::move(name), "ImageView") {}
    ImageView(OutletOwner& owner, std::string name) : View(owner, std::move(name), "ImageView") {}
    void visitFields(FieldVisitor& visitor) override;

    const Image& image() const { return image_; }
    void setImage(Image image) { assign(image_, std::move(image)); }

private:
    Image image_;
};

class LayoutConstraint : public Outlet {
public:
    explicit LayoutConstraint(std::string name, double constant = 0)
        : Outlet(std::move(name), "LayoutConstraint"), constant_(constant) {}
    LayoutConstraint(OutletOwner& owner, std::string name, double constant = 0)
        : Outlet(owner, std::move(name), "LayoutConstraint"), constant_(constant) {}
    void visitFields(FieldVisitor& visitor) override;

    double constant() const { return constant_; }
    void setConstant(double constant) {
        if (constant != constant_ && Animator::currentTiming()) constantBeforeAnimation_ = constant_;
        assign(constant_, constant);
    }
    // The constant an animated change started from (the cursor slides from −10).
    double constantBeforeAnimation() const { return constantBeforeAnimation_; }
    bool isActive() const { return active_; }
    void setActive(bool active) { assign(active_, active); }

private:
    double constant_;
    double constantBeforeAnimation_ = 0;
    bool active_ = true;
};

// A row of numbers for hosts to draw (a small history chart), some of them
// missing; hosts get the numbers themselves, never text to take apart.
class ValueSeries : public Outlet {
public:
    explicit ValueSeries(std::string name) : Outlet(std::move(name), "ValueSeries") {}
    ValueSeries(OutletOwner& owner, std::string name) : Outlet(owner, std::move(name), "ValueSeries") {}
    void visitFields(FieldVisitor& visitor) override;

    const NumberSeries& values() const { return values_; }
    void setValues(NumberSeries values) { assign(values_, std::move(values)); }

private:
    NumberSeries values_;
};

// A whole number for hosts to draw by (a row's light class, which picks its
// colour); hosts get the number, never its text.
class IntegerValue : public Outlet {
public:
    explicit IntegerValue(std::string name) : Outlet(std::move(name), "IntegerValue") {}
    IntegerValue(OutletOwner& owner, std::string name) : Outlet(owner, std::move(name), "IntegerValue") {}
    void visitFields(FieldVisitor& visitor) override;

    int value() const { return value_; }
    void setValue(int value) { assign(value_, value); }

private:
    int value_ = 0;
};

}  // namespace quillow::platform
