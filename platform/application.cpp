#include "application.h"

#include <cstdio>
#include <exception>

#include "texte1252.h"

namespace ulbo {

QString TexteErreur(std::string_view texte) {
    std::string complet(texte);
    if (!complet.empty() && static_cast<unsigned char>(complet.back()) > '.') complet += '.';
    return Decode1252(complet);
}

QString TexteErreur(QStringView texte) {
    // Every character past U+007F would be a byte above 127 or "?", both
    // after ".".
    QString complet = texte.toString();
    if (!complet.isEmpty() && complet.back() > u'.') complet += u'.';
    return complet;
}

bool Protege(ServiceMessages& messages, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        messages.Erreur(TexteErreur(e.what()));
    } catch (...) {
        messages.Erreur(QStringLiteral("Erreur inconnue."));
    }
    return false;
}

namespace {

// Until the message service exists (start-up), errors go to stderr.
class MessagesConsole : public ServiceMessages {
public:
    void Message(const QString& texte) override { Ecrit(texte); }
    void Erreur(const QString& texte) override { Ecrit(texte); }
    void Avertissement(const QString& texte) override { Ecrit(texte); }

private:
    static void Ecrit(const QString& texte) {
        std::fprintf(stderr, "%s\n", texte.toLocal8Bit().constData());
    }
};

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), messages_(std::make_shared<MessagesConsole>()) {
    // The program ends when its main window closes or "Arrêt" asks it to,
    // not when Qt finds no window shown.
    setQuitOnLastWindowClosed(false);
}

void Application::DefinitMessages(std::shared_ptr<ServiceMessages> messages) {
    messages_ = std::move(messages);
}

bool Application::notify(QObject* destinataire, QEvent* evenement) {
    bool resultat = true;
    const std::shared_ptr<ServiceMessages> messages = messages_;
    // An event whose handler failed counts as handled: the error has been shown.
    Protege(*messages, [&] { resultat = QApplication::notify(destinataire, evenement); });
    return resultat;
}

}  // namespace ulbo
