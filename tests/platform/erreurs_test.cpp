// The error box's text and the one place that catches handlers' errors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "application.h"
#include "factices.h"
#include "logique.h"
#include "texte1252.h"

namespace {

using ulbo::TexteErreur;

TEST(BoiteErreur, PointFinalSelonLeDernierOctet) {
    struct Cas {
        std::string texte;
        QString attendu;
    };
    // The rule compares the last character with ".", 0x2E: ")" is 0x29 and gets no full stop, "e"
    // is 0x65 and gets one. The path is split after \xE9 because a hexadecimal escape takes every
    // hex digit that follows, and the "e" of "es" would be read as part of it.
    const Cas cas[] = {
        {"Indice de liste hors limites (5)", QStringLiteral("Indice de liste hors limites (5)")},
        {"Argument incorrect pour l'encodage de date",
         QStringLiteral("Argument incorrect pour l'encodage de date.")},
        {"'12 ' n'est pas une valeur enti\xE8re correcte",
         QStringLiteral("'12 ' n'est pas une valeur entière correcte.")},
        {"Impossible d'ouvrir le fichier C:\\Donn\xE9"
         "es\\a.csv",
         QStringLiteral("Impossible d'ouvrir le fichier C:\\Données\\a.csv.")},
        {"Fin.", QStringLiteral("Fin.")},          // "." itself: none
        {"tiret -", QStringLiteral("tiret -")},    // "-" sorts before "."
        {"barre /", QStringLiteral("barre /.")},   // "/" sorts after "."
        {"club \xE9", QStringLiteral("club é.")},  // bytes above 127 sort after "."
        {"", QString()},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TexteErreur(c.texte), c.attendu) << c.texte;
        // The same rule on the same text in Unicode (the report's errors).
        EXPECT_EQ(TexteErreur(ulbo::Decode1252(c.texte)), c.attendu) << c.texte;
    }
    // A character Windows-1252 cannot hold sorts after "." too.
    EXPECT_EQ(TexteErreur(QStringView(u"au ٧")), QStringLiteral("au ٧."));
}

// Protege returns true when the handler ends normally and false when it throws; in that case it
// has already shown one error box.
TEST(BoiteErreur, ProtegeMontreLErreurPuisContinue) {
    ulbo::test::FaussesMessages messages;
    EXPECT_FALSE(ulbo::Protege(messages, [] { throw ulbo::ErreurIndice(5); }));
    EXPECT_FALSE(ulbo::Protege(messages, [] { throw ulbo::ErreurDate(); }));
    // The text of a standard exception goes through the same full stop rule: "c" sorts after ".",
    // so the box reads "std::bad_alloc."
    EXPECT_FALSE(ulbo::Protege(messages, [] { throw std::runtime_error("std::bad_alloc"); }));
    // An int carries no message and derives from no exception class; it must still be caught, and
    // gets a fixed text.
    EXPECT_FALSE(ulbo::Protege(messages, [] { throw 42; }));
    bool fait = false;
    EXPECT_TRUE(ulbo::Protege(messages, [&] { fait = true; }));
    EXPECT_TRUE(fait);

    using ulbo::test::BoiteVue;
    const std::vector<BoiteVue> attendu = {
        {BoiteVue::Erreur, QStringLiteral("Indice de liste hors limites (5)")},
        {BoiteVue::Erreur, QStringLiteral("Argument incorrect pour l'encodage de date.")},
        {BoiteVue::Erreur, QStringLiteral("std::bad_alloc.")},
        {BoiteVue::Erreur, QStringLiteral("Erreur inconnue.")},
    };
    // Four boxes for five calls, in the order of the failures: the handler that succeeded adds
    // none.
    EXPECT_EQ(messages.vues, attendu);
}

}  // namespace
