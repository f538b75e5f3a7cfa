// The Qt application object that the report targets need for fonts, made
// once under the offscreen platform at 96 DPI, as the window tests run.
// A target that builds widgets asks for a QApplication.
#pragma once

#include <QGuiApplication>
#include <QLocale>

namespace ulbo::fuzz {

template <typename Application = QGuiApplication>
inline void DemarreQt() {
    static int argc = 1;
    static char nom[] = "ulbo-fuzz";
    static char* argv[] = {nom, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    static Application application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

}  // namespace ulbo::fuzz
