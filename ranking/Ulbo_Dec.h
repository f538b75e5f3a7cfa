// The application's title, which start-up gives the platform services.
#pragma once

#include <string_view>

namespace ulbo {

// The title of the application (15 characters, the last a blank): the
// caption of its plain message boxes and error boxes, and of its taskbar entry.
inline constexpr std::string_view TitreApplication = "Ulbo du Belsor ";

}  // namespace ulbo
