// The application object and its error box.
//
// The windows' handlers are connected through ConnecteProtege (connexion.h),
// which shows their errors in the error box through the message service
// where the signal calls them: no exception crosses Qt's signal emission,
// which supports none. Any other exception that leaves an event handler is
// caught last in the application's event delivery and shown the same way;
// the program then goes on. Tests run handlers through `Protege`, the catch
// both use.
#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string_view>

#include "services.h"

namespace ulbo {

// The error box's text: the error's Windows-1252 text, with a full stop
// added when its last byte sorts after "." (so "... (5)" gets none).
QString TexteErreur(std::string_view texte);
// The same rule for a text already in Unicode (the report's errors).
QString TexteErreur(QStringView texte);

// Runs `action`; an exception that leaves it is shown with
// `messages.Erreur`. False when an error was shown.
bool Protege(ServiceMessages& messages, const std::function<void()>& action);

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Where the error box goes; until set, errors are written to stderr.
    void DefinitMessages(std::shared_ptr<ServiceMessages> messages);

    bool notify(QObject* destinataire, QEvent* evenement) override;

private:
    std::shared_ptr<ServiceMessages> messages_;
};

}  // namespace ulbo
