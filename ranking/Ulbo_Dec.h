// The application's title, shared by start-up and the main window's module.
#pragma once

#include <string_view>

namespace ulbo {

// The title of the application (15 characters, the last a blank): the
// caption of its plain message boxes and error boxes, and of its taskbar entry.
inline constexpr std::string_view TitreApplication = "Ulbo du Belsor ";

}  // namespace ulbo
