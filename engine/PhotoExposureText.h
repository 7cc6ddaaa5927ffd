#pragma once

#include "platform/camera/SampleBuffer.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"

#include <string>

namespace quillow::engine {

// What the measurement screen says of a photo that gives no reading: "No
// exposure data in this photo", what it lacks ("Exposure data missing from
// this photo: ISO"), or the values that cannot be right ("This photo's
// exposure data cannot be right: ISO 0"). Numbers in `numbers`' locale.
std::string photoExposureUnavailableText(const platform::ExposureUnavailable& why, const platform::Localization& l10n,
                                         platform::NumberFormatter& numbers);

}  // namespace quillow::engine
