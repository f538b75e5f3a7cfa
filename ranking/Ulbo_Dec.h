// The program folder, shared by the main window's handlers and the report,
// and the application's title.
#pragma once

#include <QString>
#include <string_view>

namespace ulbo {

// The title of the application (15 characters, the last a blank): the
// caption of its plain message boxes and error boxes, and of its taskbar entry.
inline constexpr std::string_view TitreApplication = "Ulbo du Belsor ";

// The folder of the executable, ending with its path separator, so that a
// file name is appended to it directly. Empty until the main window's
// creation sets it; never changed afterwards.
extern QString CheminProg;

}  // namespace ulbo
