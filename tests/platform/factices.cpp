/*
 * Opens files for window tests from the tables the test filled in. Each request is recorded first,
 * so a refused name is listed too; then the name's date decides whether it exists, and its bytes
 * come from memory or else from the real file on disk.
 */
#include "factices.h"

#include "fichiers.h"
#include "logique.h"
#include "services_qt.h"

namespace ulbo::test {

namespace {

class FauxFichierOuvert : public FichierOuvert {
public:
    FauxFichierOuvert(QDateTime date, std::optional<std::string> contenu, const QString& chemin)
        : date_(std::move(date)), contenu_(std::move(contenu)) {
        // Opened now, as the real service does, when the bytes come from disk.
        if (!contenu_) disque_.emplace(chemin);
    }
    QDateTime DateModification() const override { return date_; }
    void Charge(TableTexte& table) override {
        if (contenu_) {
            table.ChargeOctets(*contenu_);
        } else {
            // `disque_` is filled by the constructor exactly when `contenu_` is empty, so one of
            // the two is there to read from.
            disque_->Charge(table);
        }
    }

private:
    QDateTime date_;
    std::optional<std::string> contenu_;
    std::optional<FichierOuvertQt> disque_;
};

}  // namespace

std::unique_ptr<FichierOuvert> FauxFichiers::Ouvre(const QString& chemin) {
    ouverts.push_back(chemin);
    const auto date = dates.constFind(chemin);
    if (date == dates.constEnd()) throw ErreurDate();
    const auto contenu = contenus.find(chemin);
    std::optional<std::string> octets;
    if (contenu != contenus.end()) octets = contenu->second;
    return std::make_unique<FauxFichierOuvert>(*date, std::move(octets), chemin);
}

}  // namespace ulbo::test
