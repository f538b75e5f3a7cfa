// The platform error texts, byte for byte (Windows-1252).
#include <gtest/gtest.h>

#include "logique.h"

namespace {

TEST(Erreurs, TextesExacts) {
    // The rejected text is quoted unchanged, trailing blank included. The escape \xE8 ends before
    // "re" because r is not a hexadecimal digit.
    EXPECT_STREQ(ulbo::ErreurConversion("12 ").what(),
                 "'12 ' n'est pas une valeur enti\xE8re correcte");
    EXPECT_STREQ(ulbo::ErreurIndice(5).what(), "Indice de liste hors limites (5)");
    // A negative index is printed with its sign.
    EXPECT_STREQ(ulbo::ErreurIndice(-1).what(), "Indice de liste hors limites (-1)");
    EXPECT_STREQ(ulbo::ErreurFichier("/tmp/a.csv").what(),
                 "Impossible d'ouvrir le fichier /tmp/a.csv");
    EXPECT_STREQ(ulbo::ErreurDate().what(), "Argument incorrect pour l'encodage de date");
}

}  // namespace
