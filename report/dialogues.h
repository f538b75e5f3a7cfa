// Every window the report engine shows (progress, errors, the preview,
// file, find and print dialogs) behind one interface, so that tests run the
// real engine with fakes; DialoguesQt is the real one.
#pragma once

#include <QFlags>
#include <QString>
#include <memory>

#include "pages.h"

class QPrinter;
class QWidget;

namespace ulbo::rapport {

// The preview's buttons.
enum BoutonApercu {
    pbZoom = 0x01,
    pbLoad = 0x02,
    pbSave = 0x04,
    pbPrint = 0x08,
    pbFind = 0x10,
    pbHelp = 0x20,
    pbExit = 0x40,
};
Q_DECLARE_FLAGS(BoutonsApercu, BoutonApercu)
inline constexpr BoutonsApercu TousLesBoutons =
    BoutonsApercu(pbZoom | pbLoad | pbSave | pbPrint | pbFind | pbHelp | pbExit);

// Every window the engine shows. DialoguesQt is the real one.
class DialoguesRapport {
public:
    virtual ~DialoguesRapport() = default;
    // The progress window of a long task (preparing, saving, printing),
    // modal and not closable by the user: the first call opens it with
    // `titre`, the next ones update it, FinProgression closes it.
    virtual void Progression(QWidget* parent, const QString& titre, const QString& texte, int fait,
                             int total) = 0;
    virtual void FinProgression() = 0;
    // The preparation's progress window.
    void Progression(QWidget* parent, const QString& texte, int fait, int total) {
        Progression(parent, TitrePreparation(), texte, fait, total);
    }
    static QString TitrePreparation() { return QStringLiteral("Préparation du rapport"); }
    // A box captioned "Erreur" with an error icon.
    virtual void Erreur(QWidget* parent, const QString& texte) = 0;
    // A plain information box.
    virtual void Information(QWidget* parent, const QString& titre, const QString& texte) = 0;
    // The modal preview; returns when the user closes it.
    virtual void Apercu(QWidget* parent, RapportPrepare pages, BoutonsApercu boutons) = 0;
    // File dialogs: an empty result means cancelled. The save dialog
    // proposes TitreDocument() + ".pdf" and takes the name typed as one
    // name, whatever it holds.
    virtual QString FichierAOuvrir(QWidget* parent, const QString& titre,
                                   const QString& filtre) = 0;
    virtual QString FichierAEnregistrer(QWidget* parent, const QString& titre,
                                        const QString& filtres, QString* filtreChoisi) = 0;
    // The find box: false when cancelled.
    virtual bool TexteACherche(QWidget* parent, QString& texte) = 0;
    // The print dialog: false when cancelled.
    virtual bool Imprimante(QWidget* parent, QPrinter& imprimante, int nbPages) = 0;
};

class DialoguesQt : public DialoguesRapport {
public:
    DialoguesQt();
    ~DialoguesQt() override;
    using DialoguesRapport::Progression;
    void Progression(QWidget* parent, const QString& titre, const QString& texte, int fait,
                     int total) override;
    void FinProgression() override;
    void Erreur(QWidget* parent, const QString& texte) override;
    void Information(QWidget* parent, const QString& titre, const QString& texte) override;
    void Apercu(QWidget* parent, RapportPrepare pages, BoutonsApercu boutons) override;
    QString FichierAOuvrir(QWidget* parent, const QString& titre, const QString& filtre) override;
    QString FichierAEnregistrer(QWidget* parent, const QString& titre, const QString& filtres,
                                QString* filtreChoisi) override;
    bool TexteACherche(QWidget* parent, QString& texte) override;
    bool Imprimante(QWidget* parent, QPrinter& imprimante, int nbPages) override;

private:
    struct Progres;
    std::unique_ptr<Progres> progres_;
    // The folder of the last file saved or opened: the next dialog opens
    // there. Empty at first: the save dialog opens in the documents folder.
    QString dernierDossier_;
};

}  // namespace ulbo::rapport

Q_DECLARE_OPERATORS_FOR_FLAGS(ulbo::rapport::BoutonsApercu)
