// Bracketed variables and expressions: what is looked up, in which
// spelling, and what is printed.
#include "expression.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <map>

#include "rapport.h"

using namespace ulbo::rapport;

namespace {

// Records a name before looking it up, so `demandes` shows the order, number and exact spelling of
// requests even when the lookup then throws.
class Noms : public Resolveur {
public:
    std::map<QString, Valeur> valeurs;
    QStringList demandes;
    Valeur Resout(const QString& nom) override {
        demandes << nom;
        const auto it = valeurs.find(nom);
        if (it == valeurs.end()) throw ErreurRapport(QStringLiteral("Symbole non défini : ") + nom);
        return it->second;
    }
};

class Expressions : public ::testing::Test {
protected:
    void SetUp() override {
        // The default locale belongs to the whole process, which is why TearDown puts the system's
        // back. Under the C locale the tables below can expect a decimal point, as in "3.5".
        QLocale::setDefault(QLocale::c());
        // Keys are case-sensitive. "Clas" and "CLAS" both exist, so either spelling resolves and
        // only `demandes` tells which was asked. "12,50" and "4" are texts: the first must come
        // out untouched, the second must still serve as a number.
        noms.valeurs = {{"Club", QStringLiteral("Nord")}, {"Score", QStringLiteral("12,50")},
                        {"Clas", std::int64_t{3}},        {"CLAS", std::int64_t{3}},
                        {"PAGE#", std::int64_t{2}},       {"N", QStringLiteral("4")}};
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString Evalue(const QString& source) { return EvalueTexte(CompileTexte(source), noms); }
    Noms noms;
};

TEST_F(Expressions, ValeursEtNomsDemandes) {
    struct Cas {
        const char* source;
        const char* attendu;
        QStringList demandes;
    };
    // A bracket holding one name asks for it as written, and what follows the # leaves the value
    // alone: [Score #0.00] still prints 12,50. Within a calculation the name is asked in capitals,
    // so [clas * 2] looks up CLAS. In PAGE# the sign is part of the name, and between quotes it is
    // plain text. The last case needs integer arithmetic, since a double would round
    // 9223372036854775807 up by one.
    const Cas cas[] = {
        {"Sans variable", "Sans variable", {}},
        {"", "", {}},
        {"a ] b", "a ] b", {}},
        {"Club : [Club].", "Club : Nord.", {"Club"}},
        {"[Score #0.00]", "12,50", {"Score"}},
        {"[Score #,##0.00 EUR]", "12,50", {"Score"}},
        {"[Club][Club]", "NordNord", {"Club", "Club"}},
        {"[Clas + 1]", "4", {"CLAS"}},
        {"[clas * 2]", "6", {"CLAS"}},
        {"[1 + 2 * 3]", "7", {}},
        {"[(1 + 2) * 3]", "9", {}},
        {"[-(2 - 5)]", "3", {}},
        {"[8 / 2]", "4", {}},
        {"[7 / 2]", "3.5", {}},
        {"[2.5 * 2]", "5", {}},
        {"['a' + 'b']", "ab", {}},
        {"[\"l'as\" + ' ' + 'l''as']", "l'as l'as", {}},
        {"['page ' + PAGE#]", "page 2", {"PAGE#"}},
        {"[N * 2]", "8", {"N"}},
        {"['a #b']", "a #b", {}},
        {"[9223372036854775807 + 0]", "9223372036854775807", {}},
    };
    for (const Cas& c : cas) {
        // The resolver lives as long as the test, so requests of the previous case would otherwise
        // be compared too.
        noms.demandes.clear();
        EXPECT_EQ(Evalue(QString::fromUtf8(c.source)), QString::fromUtf8(c.attendu)) << c.source;
        EXPECT_EQ(noms.demandes, c.demandes) << c.source;
    }
}

TEST_F(Expressions, TextesRefusesALaLecture) {
    struct Cas {
        const char* source;
        const char* detail;
    };
    // These must fail in CompileTexte alone; no name is resolved here. The number case has twenty
    // digits, more than a signed 64-bit integer holds.
    const Cas cas[] = {
        {"page [PAGE#", "sans « ] »"},
        {"[]", "expression vide"},
        {"[ ]", "expression vide"},
        {"[1 +]", "fin d'expression inattendue"},
        {"[(1 + 2]", "parenthèse"},
        {"[Date Fichier]", "caractère inattendu « F »"},
        {"[a;b]", "caractère inattendu « ; »"},
        {"['abc]", "non terminé"},
        {"[99999999999999999999]", "nombre trop grand"},
        {"[a[b]", "caractère inattendu « [ »"},
    };
    for (const Cas& c : cas) {
        try {
            CompileTexte(QString::fromUtf8(c.source));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.source << " accepted";
        } catch (const ErreurRapport& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.detail)))
                << e.Message().toStdString();
        }
    }
}

TEST_F(Expressions, ImbricationBornee) {
    // One level less than ProfondeurMax is taken by the parentheses and must still compile;
    // lowering what the parser accepts breaks this line first.
    const QString juste =
        QString(ProfondeurMax - 1, u'(') + u'1' + QString(ProfondeurMax - 1, u')');
    EXPECT_EQ(Evalue(u'[' + juste + u']'), QStringLiteral("1"));
    const QString profonde = QString(5000, u'(') + u'1' + QString(5000, u')');
    EXPECT_THROW(CompileTexte(u'[' + profonde + u']'), ErreurRapport);
    // Minus signs nest as parentheses do, so a run of them has to meet the limit as well.
    EXPECT_THROW(CompileTexte(u'[' + QString(5000, u'-') + QStringLiteral("1]")), ErreurRapport);
}

TEST_F(Expressions, ErreursALEvaluation) {
    struct Cas {
        const char* source;
        const char* debut;
    };
    // The first two cases differ in spelling: a lone name is reported as typed, one in a
    // calculation in capitals. The division message quotes the whole bracket, so the compiled text
    // has to keep its source.
    const Cas cas[] = {
        {"[Inconnu]", "Symbole non défini : Inconnu"},
        {"[inconnu + 1]", "Symbole non défini : INCONNU"},
        {"[1 / (2 - 2)]", "Division par zéro dans [1 / (2 - 2)]"},
        {"['a' * 2]", "Opération impossible sur le texte « a »"},
    };
    for (const Cas& c : cas) {
        // Compiled outside the try block, so an error raised while reading the text cannot pass
        // for the evaluation error expected below.
        const TexteCompile t = CompileTexte(QString::fromUtf8(c.source));
        try {
            EvalueTexte(t, noms);
            ADD_FAILURE() << c.source << " evaluated";
        } catch (const ErreurRapport& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.debut)))
                << e.Message().toStdString();
        }
    }
}

// A resolver may answer a name with an empty value: printed alone or joined
// to a text it is nothing, and a calculation on it is refused like one on a
// text that is no number.
TEST_F(Expressions, ValeurVideDansUnCalcul) {
    // Both spellings are needed: [Vide] alone asks for the name as written, the calculations ask
    // for VIDE.
    noms.valeurs["Vide"] = Valeur{};
    noms.valeurs["VIDE"] = Valeur{};
    EXPECT_EQ(Evalue(QStringLiteral("<[Vide]>")), QStringLiteral("<>"));
    EXPECT_EQ(Evalue(QStringLiteral("['x' + Vide]")), QStringLiteral("x"));
    // The empty value is tried on either side of an operator, under a unary minus and on both
    // sides at once, where [Vide - Vide] must not quietly give 0.
    for (const char* source :
         {"[Vide + 1]", "[-Vide]", "[Vide * 2]", "[2 / Vide]", "[Vide - Vide]"}) {
        try {
            Evalue(QString::fromUtf8(source));
            ADD_FAILURE() << source << " evaluated";
        } catch (const ErreurRapport& e) {
            EXPECT_TRUE(e.Message().startsWith(
                QStringLiteral("Opération impossible sur une valeur vide dans [")))
                << e.Message().toStdString();
        }
    }
}

}  // namespace
