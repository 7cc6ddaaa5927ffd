#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

// Records what the scroll view tells its delegate.
class RecordingScrollDelegate final : public ScrollViewDelegate {
public:
    explicit RecordingScrollDelegate(View* zoomed) : zoomed_(zoomed) {}
    View* viewForZoomingInScrollView(ScrollView&) override { return zoomed_; }
    void scrollViewDidScroll(ScrollView&) override { calls.push_back("scroll"); }
    void scrollViewDidZoom(ScrollView&) override { calls.push_back("zoom"); }
    std::vector<std::string> calls;

private:
    View* zoomed_;
};

TEST(ScrollViewZoom, TheZoomStaysWithinItsLimits) {
    View content("content");
    RecordingScrollDelegate delegate(&content);
    ScrollView scroll("scroll");
    scroll.setMinimumZoomScale(1);
    scroll.setMaximumZoomScale(4);
    scroll.setDelegate(&delegate);
    struct Case {
        double asked, shown;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const Case& c :
         {Case{2, 2}, Case{0.5, 1}, Case{7, 4}, Case{nan, 4}, Case{-inf, 1}, Case{inf, 4}, Case{3.25, 3.25}}) {
        EXPECT_TRUE(scroll.userZooms(c.asked));
        EXPECT_EQ(scroll.zoomScale(), c.shown) << c.asked;
    }
    EXPECT_EQ(delegate.calls.size(), 7u);
}

TEST(ScrollViewZoom, WithoutLimitsApartOrAZoomedViewItDoesNotZoom) {
    ScrollView scroll("scroll");
    RecordingScrollDelegate none(nullptr);
    scroll.setDelegate(&none);
    scroll.setMaximumZoomScale(4);
    EXPECT_FALSE(scroll.userZooms(2)) << "the delegate names no view";
    View content("content");
    RecordingScrollDelegate delegate(&content);
    ScrollView fixed("fixed");
    fixed.setDelegate(&delegate);
    EXPECT_FALSE(fixed.userZooms(2)) << "limits 1 and 1";
    EXPECT_EQ(fixed.zoomScale(), 1);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST(ScrollViewZoom, LoweringTheMaximumBringsTheZoomDownAndBadLimitsAreIgnored) {
    ScrollView scroll("scroll");
    scroll.setMaximumZoomScale(4);
    scroll.setZoomScale(3);
    scroll.setMaximumZoomScale(2);
    EXPECT_EQ(scroll.zoomScale(), 2);
    scroll.setMinimumZoomScale(0);
    scroll.setMinimumZoomScale(-1);
    EXPECT_EQ(scroll.minimumZoomScale(), 1);
}

TEST(ScrollViewZoom, TheUsersScrollMovesTheOffsetAndTellsTheDelegate) {
    View content("content");
    RecordingScrollDelegate delegate(&content);
    ScrollView scroll("scroll");
    scroll.setDelegate(&delegate);
    scroll.userScrolls({0, 40});
    EXPECT_EQ(scroll.contentOffset(), (Point{0, 40}));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"scroll"}));
    scroll.setContentOffset({0, 0});
    EXPECT_EQ(delegate.calls.size(), 1u) << "the program's own change is not the user's";
}

}  // namespace
}  // namespace quillow::platform
