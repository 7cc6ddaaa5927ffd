#pragma once

#include "platform/ui/Storyboard.h"
#include "shell/ShellContext.h"

namespace quillow::shell {

// Registers the shell's screens with the layout: boot, welcome, what's new
// and the information screen.
void registerScenes(platform::Storyboard& storyboard, ShellContext& context);

}  // namespace quillow::shell
