// Start-up: the application object and its title, the main window first
// (it is the main window: closing it ends the program), the About window
// second and hidden, handed to the main window that shows it, then the
// message loop. When the loop has ended the windows are destroyed, the last
// created first, and the process ends with status 0.
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cstdio>

#include "Ulbo_Dec.h"
#include "Ulbo_Pr.h"
#include "affichage.h"
#include "application.h"
#include "aprop.h"
#include "polices.h"
#include "services_qt.h"
#include "texte1252.h"

namespace {

// The program's icon, 32 x 32 in a few flat colours: a club suit on a green
// card.
QIcon IconeProgramme() {
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing, false);
    peintre.setPen(QColor(0, 64, 0));
    peintre.setBrush(QColor(0, 128, 0));
    peintre.drawRect(1, 1, 29, 29);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(Qt::white);
    peintre.drawEllipse(QPoint(16, 10), 6, 6);
    peintre.drawEllipse(QPoint(10, 17), 6, 6);
    peintre.drawEllipse(QPoint(22, 17), 6, 6);
    QPainterPath pied;
    pied.moveTo(16, 14);
    pied.lineTo(20, 27);
    pied.lineTo(12, 27);
    pied.closeSubpath();
    peintre.drawPath(pied);
    return QIcon(image);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt would abort without a display, with its own English advice.
    if (!ulbo::AffichageDisponible(argc, argv)) {
        std::fputs(ulbo::MessageSansAffichage, stderr);
        return 1;
    }
    ulbo::Application application(argc, argv);
    ulbo::InstallePolices();
    ulbo::ChargeTraductionsQt(application);
    application.setWindowIcon(IconeProgramme());

    const ulbo::Services services = ulbo::CreeServicesQt(ulbo::Decode1252(ulbo::TitreApplication));
    application.DefinitMessages(services.messages);

    ulbo::TUlboFPr UlboFPr(services);
    UlboFPr.DefinitPrincipale(true);
    ulbo::TApropos Apropos(services);
    UlboFPr.Apropos = &Apropos;

    ulbo::MontreFichePrincipale(UlboFPr);
    application.exec();
    return 0;
}
