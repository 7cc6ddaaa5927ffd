#pragma once

#include "app/harness/AppHarness.h"

#include <string>
#include <string_view>

namespace quillow::driver {

// The driver's photos commands, through the Photos screen (opened over the
// screen in front when it is not on display):
//   photos import PATH...             reads files and folders; waits until every row is in
//   photos                            the rows in the order shown, the progress and the message
//   photos mode ROW leaf|window|paper a row (from 1) in another mode
//   photos save SPOT [ROWS]           those rows, or every row, into spot SPOT (made when new)
//   photos cancel                     stops an import that is running
// Each prints one JSON line, or nothing when the command shows nothing.
std::string photosCommand(app::AppHarness& harness, std::string_view line);

}  // namespace quillow::driver
