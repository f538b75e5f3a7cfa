#include "boites.h"

#include <QPushButton>

namespace ulbo {

namespace {

std::unique_ptr<QMessageBox> BoiteOK(QMessageBox::Icon icone, const QString& titre,
                                     const QString& texte) {
    auto boite = std::make_unique<QMessageBox>();
    boite->setIcon(icone);
    boite->setWindowTitle(titre);
    // Texts can come from input files: never read them as markup.
    boite->setTextFormat(Qt::PlainText);
    boite->setText(texte);
    QPushButton* ok = boite->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite->setDefaultButton(ok);
    boite->setEscapeButton(ok);
    boite->setWindowModality(Qt::ApplicationModal);
    return boite;
}

}  // namespace

std::unique_ptr<QMessageBox> ConstruitBoiteMessage(const QString& titre, const QString& texte) {
    return BoiteOK(QMessageBox::NoIcon, titre, texte);
}

std::unique_ptr<QMessageBox> ConstruitBoiteErreur(const QString& titre, const QString& texte) {
    return BoiteOK(QMessageBox::Critical, titre, texte);
}

std::unique_ptr<QMessageBox> ConstruitBoiteAvertissement(const QString& texte) {
    auto boite = std::make_unique<QMessageBox>();
    boite->setIcon(QMessageBox::Warning);
    boite->setWindowTitle(QStringLiteral("Avertissement"));
    boite->setTextFormat(Qt::PlainText);
    QString lignes = texte;
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lignes.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    boite->setText(lignes);
    QPushButton* oui = boite->addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    boite->setDefaultButton(oui);
    boite->setEscapeButton(oui);
    boite->setWindowModality(Qt::ApplicationModal);
    return boite;
}

bool OuvertureFichier::Execute() {
    std::optional<QString> choisi = service_->Ouvre(proprietaire_, InitialDir, FileName);
    if (!choisi) return false;
    FileName = *choisi;
    return true;
}

}  // namespace ulbo
