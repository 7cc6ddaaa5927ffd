#include "screens/plants/PlantPicture.h"

#include "core/PlantData.h"

namespace quillow::plants {

namespace {
constexpr platform::Colour fromHex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
}
}  // namespace

platform::Colour lightClassColour(int light) {
    // The same colours as the scale's bands in the desktop theme.
    switch (light) {
        case core::LightCode::Low: return fromHex(0xa8c98a);
        case core::LightCode::Medium: return fromHex(0x5fae6b);
        case core::LightCode::High: return fromHex(0xf0c24f);
        default: return fromHex(0xe2efe4);
    }
}

}  // namespace quillow::plants
