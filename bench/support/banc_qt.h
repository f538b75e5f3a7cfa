// Support shared by the Qt benchmark programs. Linking ulbo_banc_qt gives
// them their main(): the benchmarks run inside a QApplication on the
// offscreen platform.
#pragma once

#include <QString>

#include "banc.h"

namespace ulbo::banc {

// A QTemporaryDir template in the scratch folder, so that the benchmarks'
// files stay in the build tree.
inline QString GabaritBrouillon() {
    return QString::fromStdString((DossierBrouillon() / "XXXXXX").string());
}

}  // namespace ulbo::banc
