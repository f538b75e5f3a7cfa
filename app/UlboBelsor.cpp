// Start-up: the application object and its title, the main window first
// (it is the main window: closing it ends the program), then the message
// loop. When the loop has ended the windows are destroyed, the last created
// first, and the process ends with status 0.
#include <memory>

#include "Ulbo_Dec.h"
#include "Ulbo_Pr.h"
#include "application.h"
#include "polices.h"
#include "services_qt.h"
#include "texte1252.h"

int main(int argc, char** argv) {
    ulbo::Application application(argc, argv);
    ulbo::InstallePolices();
    ulbo::ChargeTraductionsQt(application);

    const ulbo::Services services = ulbo::CreeServicesQt(ulbo::Decode1252(ulbo::TitreApplication));
    application.SetMessages(services.messages);

    auto fenetrePrincipale = std::make_unique<ulbo::TUlboFPr>(services);
    fenetrePrincipale->SetPrincipale(true);
    // The About window is created here, second, and stays hidden.

    ulbo::MontreFichePrincipale(*fenetrePrincipale);
    application.exec();
    return 0;
}
