// Connecting a window's handlers so that their errors stop where the signal
// calls them.
//
// An exception thrown through Qt's signal emission unwinds Qt's own frames,
// whose destructors then never run: every error box would leak what they
// held, and Qt supports no recovery from it but ending the event loop. A
// handler connected here is run inside Protege, so its error is shown in
// the application's error box, with the same text, before the signal
// returns.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <type_traits>

#include "application.h"
#include "fiche.h"
#include "services.h"

namespace ulbo {

// Connects `signal` of `emetteur` to `gestionnaire`: a member function of
// `recepteur` taking no argument, or any callable taking none. The signal's
// arguments are not passed on. An exception that leaves the handler is
// shown with `messages->Erreur` (TexteErreur's text); with no message
// service, it goes on to the application's event delivery. The connection
// ends with either object.
template <typename Emetteur, typename Signal, typename Recepteur, typename Gestionnaire>
QMetaObject::Connection ConnecteProtege(Emetteur* emetteur, Signal signal, Recepteur* recepteur,
                                        Gestionnaire gestionnaire,
                                        std::shared_ptr<ServiceMessages> messages) {
    return QObject::connect(emetteur, signal, recepteur,
                            [recepteur, gestionnaire, messages = std::move(messages)] {
                                const auto appel = [&] {
                                    if constexpr (std::is_member_function_pointer_v<Gestionnaire>)
                                        (recepteur->*gestionnaire)();
                                    else
                                        gestionnaire();
                                };
                                if (messages)
                                    Protege(*messages, appel);
                                else
                                    appel();
                            });
}

// The same for a window's own handler, shown through the window's message
// service.
template <typename Emetteur, typename Signal, typename Recepteur, typename Gestionnaire>
QMetaObject::Connection ConnecteProtege(Emetteur* emetteur, Signal signal, Recepteur* fiche,
                                        Gestionnaire gestionnaire) {
    static_assert(std::is_base_of_v<Fiche, Recepteur>, "a window's handler");
    return ConnecteProtege(emetteur, signal, fiche, gestionnaire, fiche->Plateforme().messages);
}

}  // namespace ulbo
